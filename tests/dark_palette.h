#pragma once
// A dark desktop palette, as a dark theme sets it, for the tests of what
// stays readable under one. It is the application's palette while the guard
// lives; the palette before it comes back when the guard ends, also when a
// check fails half-way through a test.
#include <QApplication>
#include <QColor>
#include <QPalette>

class DarkPalette {
public:
    DarkPalette() : saved_(QApplication::palette()), dark_(saved_) {
        dark_.setColor(QPalette::Window, QColor(53, 53, 53));
        dark_.setColor(QPalette::WindowText, QColor(238, 238, 236));
        dark_.setColor(QPalette::Base, QColor(42, 42, 42));
        dark_.setColor(QPalette::Text, QColor(238, 238, 236));
        dark_.setColor(QPalette::ButtonText, QColor(238, 238, 236));
        QApplication::setPalette(dark_);
    }
    ~DarkPalette() { QApplication::setPalette(saved_); }
    DarkPalette(const DarkPalette&) = delete;
    DarkPalette& operator=(const DarkPalette&) = delete;

    const QPalette& palette() const { return dark_; }

private:
    QPalette saved_;
    QPalette dark_;
};
