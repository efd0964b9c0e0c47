#pragma once
// The developer console: every line printed during the run, one-line commands that change debug
// settings or force a fatal error, drawn over the game with the debug font. Shift + grave toggles it.
#include <string>
#include <vector>

#include "core/objects/QelBase.h"

class Console : public QelBase {
public:
    Console();
    ClassInfo* getClassInfo() override;

    void tick(double time, double dt) override;
    void render() override;
    virtual void executeCommand(const std::string& command);

    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    static ClassInfo classInfo;
    // Oldest lines are dropped past this many, so a chatty run cannot grow without end.
    static constexpr std::size_t MAX_HISTORY = 4096;

    std::vector<std::string> history;
    i32 historyIndex = -1;
    std::string inputLine;
    u8 bOpen = 0;
    i32 visibleLines = 40;

private:
    void typeKey();
    void scroll();
};
