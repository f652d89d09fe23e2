#pragma once

// The scenes and segues of the app's storyboard "Main".
namespace MainStoryboard {
void install();
}
