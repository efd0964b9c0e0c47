#pragma once
// The loading screen: one load step per frame while it is the top screen, behind a progress bar.
// Its steps read every music stream, texture, sound and font and register each under its key,
// apply the player settings, settle the language and finally run the root object's second stage.
#include <functional>
#include <string>
#include <vector>

#include "core/screens/Context.h"

class ProgressBar;
class QelBase;
class Texture;

class Loader : public Context {
public:
    // "gui-game-progressBar" must be registered.
    Loader();
    ~Loader() override;
    // Ticks the children, runs one step and moves the bar.
    void tickContents(double time, double dt) override;

    // Counting: the number of steps of this run, loading nothing. Otherwise runs the step after
    // the last one run and returns its number (1 for the first).
    int loadStuff(bool bCountOnly);

    // The root object's resource node takes the resource; the resource manager finds it by key.
    static void registerResource(QelBase* resource, const std::string& key);
    // The texture under its key and each of its skins under "key:index".
    static void registerTexture(const std::string& key, Texture* texture);

    ProgressBar* pProgressBar;
    int totalSteps = 0;
    // The number of the last step that ran; only moves forward.
    int stepCounter = 0;

private:
    void buildSteps();

    std::vector<std::function<void()>> steps;
};
