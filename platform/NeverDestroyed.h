#pragma once

// The holder of a static that holds a Qt object (a window, a menu, a sound's player, a
// picture): made at compile time and never destroyed. The C++ run time destroys statics
// in exit(), which Qt's own X11 code calls from inside the event loop when the display
// goes away, and by then Qt's own globals are gone: a Qt object deleted there crashes
// the program. The program's own end releases what each holder holds (endProgram); an end
// through exit() leaves it to the process's end.
template <class T>
union NeverDestroyed {
    constexpr NeverDestroyed() : value() { }
    ~NeverDestroyed() { }

    T value;
};
