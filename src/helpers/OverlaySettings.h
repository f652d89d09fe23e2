#pragma once

#include "ui/ProgressOverlay.h"

// How the progress overlay looks: white text and indicator in a black box with rounded corners,
// no dimming or blur behind it, no animation.
ProgressOverlay::Settings overlaySettings();
