#pragma once

// The size of the game's screen in pixels (portrait). The window or the headless runner sets it; the
// game reads it to place things and to turn pointer positions into canvas and world positions.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
};
