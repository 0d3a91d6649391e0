/*
 * Walks a page's object tree from the top down and records a test failure, labelled with the
 * object's path, for each button or text that breaks a limit. Of the picture only the width and
 * height are used, as the bounds for buttons.
 */
#pragma once

// What every page must be on screen: each button shown under it within the picture and (for a
// finger) at least 48 pixels each way, and each text shown fitting its box.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testsupport {

inline void ExpectPlayable(const engine::Image& picture, engine::GameObject* page, const std::string& pagePath,
                           bool touch = true) {
    // A null page ends this function only; the calling test runs on.
    ASSERT_NE(page, nullptr) << pagePath;
    const engine::Rect screen{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
    std::function<void(engine::GameObject*, const std::string&)> walk = [&](engine::GameObject* go, const std::string& at) {
        // Returning here skips the whole branch, so children of an inactive object go unchecked.
        if (!go->activeSelf() || go->IsDestroyed()) return;
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        const engine::Rect r = rt != nullptr ? rt->screenRect() : engine::Rect{};
        // With `touch` false a button skips the bounds check as well as the size check.
        if (auto* b = go->GetComponent<engine::ui::Button>(); touch && b != nullptr && rt != nullptr) {
            // Half a pixel of slack: 47.5 passes, 47.4 fails.
            EXPECT_GE(r.width, 47.5f) << at;
            EXPECT_GE(r.height, 47.5f) << at;
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.xMax() + 0.5f && r.yMax() <= screen.yMax() + 0.5f) << at;
        }
        if (auto* t = go->GetComponent<engine::ui::Text>(); t != nullptr && rt != nullptr && !t->text.empty()) {
            EXPECT_LE(t->preferredHeight(), rt->size().y + 2.0f) << at << ": \"" << t->text << "\"";
            // Wrapped text is judged by height alone; unwrapped text in a box 100 wide may measure
            // up to 102.
            if (!t->wrap) {
                EXPECT_LE(t->preferredWidth(), rt->size().x + 2.0f) << at;
            }
        }
        for (engine::Transform* c : go->transform()->children()) walk(c->gameObject(), at + "/" + c->gameObject()->name());
    };
    walk(page, pagePath);
}

}  // namespace testsupport
