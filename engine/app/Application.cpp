/*
 * Setters store the new state before firing its event, so listeners read current values and
 * repeated reports fire nothing.
 */
#include "engine/app/Application.h"

namespace engine {

void Application::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    OnFocusChanged.Invoke(focused);
}

void Application::SetMinimized(bool minimized) {
    if (minimized_ == minimized) return;
    minimized_ = minimized;
    OnMinimizedChanged.Invoke(minimized);
}

}  // namespace engine
