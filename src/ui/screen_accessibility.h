#pragma once

namespace lumenfold {

class ScreenWidget;

// Lets screen readers see the painted screens through Qt's accessibility
// (and so AT-SPI): each screen is a window named after itself, each place
// the keyboard reaches a push button named by the words its art shows, and
// the canvas an image that says what the creation is. Installed while the
// window set lives.
void InstallScreenAccessibility();
void RemoveScreenAccessibility();

// Tells assistive technology that the keyboard moved to a stop.
void NotifyAccessibleFocus(ScreenWidget* screen, int stop);

}  // namespace lumenfold
