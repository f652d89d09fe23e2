#pragma once

#include <QString>

class ViewController;

// "Ups!" over the common message that a load failed, with one "OK" that closes it.
void showErrorAlert(ViewController *screen);
// An alert with the given (already localised) title and message and one "OK".
void showMessageAlert(ViewController *screen, const QString &title, const QString &message);
