#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {

// Clips everything below this element to its rectangle (a scroll list's viewport). Clipped
// parts are neither drawn nor hit by the pointer.
class RectMask final : public Behaviour {};

}  // namespace engine::ui
