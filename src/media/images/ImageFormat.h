#pragma once
// Which reader an image file name asks for: the first of ".tga", ".bmp", ".jpg" found anywhere in
// the lower-cased name, in that order of precedence.
#include <string>

enum class ImageFormat { Unknown, TGA, BMP, JPG };

ImageFormat imageFormatOf(std::string fileName);
