#pragma once

#include "Generator.h"

#include <string>
#include <vector>

// One labelled PNG of every generated image, for people to look the art over.
class ContactSheet {
public:
    static void write(const std::vector<Generator::Output>& outputs, const std::string& pngFile);
};
