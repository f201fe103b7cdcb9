#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// Writes an SDL surface to a PNG file through cairo. The surface is written
// opaque (screenshots of the scene always have a backdrop). Returns false,
// with a logged line, when the file cannot be written.
bool WritePng(SDL_Surface* surface, const std::string& path);

}  // namespace platform
