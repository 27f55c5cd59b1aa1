/*
 * Start settles the initial state through the virtual Play or Stop, so a subclass's override runs
 * too.
 */
#include "src/ui/meta/UIAnimation.h"

void UIAnimation::Start() {
    if (autoPlay)
        Play();
    else
        Stop();
}
