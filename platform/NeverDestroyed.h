#pragma once

// The holder of a static that holds a Qt object (a window, a menu, a sound's player, a
// picture, a font): never destroyed, and made at compile time where its value allows
// (constinit). The C++ run time destroys statics in exit(), which Qt's own X11 code calls
// from inside the event loop when the display goes away, and by then Qt's own globals are
// gone: a Qt object deleted there crashes the program. The program's own end releases
// what the holders of its objects hold (endProgram); a cache of fonts (StaticText's
// sizes) keeps its value to the process's end, as every holder does on an end through
// exit().
template <class T>
union NeverDestroyed {
    constexpr NeverDestroyed() : value() { }
    ~NeverDestroyed() { }

    T value;
};
