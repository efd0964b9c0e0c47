/*
 * Lower-cases its own copy of the name and returns at the first match, so "a.bmp.tga" gives TGA.
 */
#include "media/images/ImageFormat.h"

#include "core/engine/Formatting.h"

ImageFormat imageFormatOf(std::string fileName)
{
    toLower(fileName);
    if (fileName.find(".tga") != std::string::npos) return ImageFormat::TGA;
    if (fileName.find(".bmp") != std::string::npos) return ImageFormat::BMP;
    if (fileName.find(".jpg") != std::string::npos) return ImageFormat::JPG;
    return ImageFormat::Unknown;
}
