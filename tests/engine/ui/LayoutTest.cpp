/*
 * Checks interface layout against rectangles and sizes worked out by hand. The earlier tests call
 * the arithmetic directly with a box and child sizes, so no scene has to be laid out. The later
 * ones build elements through the fixture, run a layout pass or a whole frame, then read back the
 * resulting rectangles, sizes and text fit factors. Those results belong to the last pass, so each
 * test changes its properties first, updates, and only then checks. Rectangles are x, y, width,
 * height with y growing upwards, which is why the first child of a column has the largest y.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "../../support/FakeFont.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"

using engine::Rect;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// Compares the four numbers separately within a thousandth, because anchors, pivots and scales
// leave float rounding that an exact comparison would trip over. The label tells which case of a
// table failed.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

TEST(RectTransform, PlacesByAnchorsPivotSizeAndPosition) {
    const Rect parent{0, 0, 1000, 2000};
    struct Case {
        const char* name;
        Vector2 aMin, aMax, pivot, size, pos, scale;
        Rect expected;
    };
    // The anchors span a part of the parent, the size is added to that span, and the position
    // shifts the pivot from its anchor point. In the second row the anchor point is (500, 1000),
    // moved to (510, 980); taking off half of 100x50 gives the corner (460, 955). With stretched
    // anchors the size is a difference: 1000 - 20 = 980 wide. Scale leaves the pivot where it is,
    // so doubling about the centre (500, 1000) gives 200x100 from (400, 950).
    const std::vector<Case> cases = {
        {"centred point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {1, 1}, {450, 975, 100, 50}},
        {"moved by the anchored position", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, -20}, {1, 1}, {460, 955, 100, 50}},
        {"pinned top-left", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {30, -40}, {1, 1}, {30, 1860, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, {1, 1}, {10, 20, 980, 1960}},
        {"a bar along the bottom", {0, 0}, {1, 0}, {.5f, 0}, {0, 300}, {0, 0}, {1, 1}, {0, 0, 1000, 300}},
        {"a right column", {1, 0}, {1, 1}, {1, .5f}, {250, 0}, {-10, 0}, {1, 1}, {740, 0, 250, 2000}},
        {"scaled about its pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {2, 2}, {400, 950, 200, 100}},
        {"scaled about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0}, {.5f, .5f}, {0, 0, 50, 25}},
    };
    for (const Case& c : cases) {
        ExpectRect(RectTransform::Compute(parent, c.aMin, c.aMax, c.pivot, c.size, c.pos, c.scale), c.expected, c.name);
    }
    engine::World world(engine::WorldOptions{.logEcho = false});
    auto* rt = world.CreateGameObject("R")->AddComponent<RectTransform>();
    // The insets run left, bottom, right, top: the width is 1000 - 10 - 30 = 960 and the height
    // 2000 - 20 - 40 = 1940. The world exists here only to own the component; the rectangle still
    // comes from Compute with the fields that Stretch set.
    rt->Stretch(10, 20, 30, 40);
    ExpectRect(RectTransform::Compute(parent, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition),
               {10, 20, 960, 1940}, "Stretch insets");
}

TEST(Canvas, ScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        int w, h;
        float match, scale;
    };
    // A match of 0 follows the width (540 / 1080 = 0.5) and 1 follows the height (1080 / 1920 =
    // 0.5625). At 0.5 with a width ratio of 2 and a height ratio of 1, the result is the geometric
    // mean, the square root of 2, not the average 1.5.
    const std::vector<Case> cases = {
        {1080, 1920, 0, 1},      {540, 1080, 0, 0.5f},  {540, 1080, 1, 0.5625f},
        {2160, 3840, 0.5f, 2},   {2160, 1920, 0.5f, std::sqrt(2.0f)},  // between the two, on a log scale
        {1080, 1920, 5, 1},      // the match is clamped
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::ui::Canvas::ScaleFor(c.w, c.h, {1080, 1920}, c.match), c.scale, 1e-4f) << c.w << "x" << c.h;
    }
}

TEST(LayoutGroups, ArrangeTheirChildren) {
    engine::World world(engine::WorldOptions{.logEcho = false});
    auto* v = world.CreateGameObject("V")->AddComponent<engine::ui::VerticalLayoutGroup>();
    v->padding = {10, 10, 10, 10};
    v->spacing = 5;
    const Rect box{0, 0, 500, 1000};
    const std::vector<Vector2> two = {{100, 50}, {200, 60}};
    // Children are stacked down from the padded top: 1000 - 10 - 50 = 940 for the first, then 940
    // - 5 - 60 = 875 for the second. The group controls the cross size here, so both get 500 - 20
    // = 480 wide instead of their own 100 and 200.
    auto lay = v->Layout(box, two);
    ExpectRect(lay[0], {10, 940, 480, 50}, "vertical, first, full width");
    ExpectRect(lay[1], {10, 875, 480, 60}, "vertical, second, below the spacing");
    v->childControlCrossSize = false;
    v->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    // The block is 50 + 5 + 60 = 115 high and is centred as a whole on y = 500, so its top is at
    // 557.5 and the first child starts at 507.5. Each child now keeps its own width and is centred
    // by itself, (500 - 100) / 2 = 200. Preferred adds the padding to the block: 115 + 20 = 135.
    lay = v->Layout(box, two);
    ExpectRect(lay[0], {200, 507.5f, 100, 50}, "vertical, centred block");
    EXPECT_FLOAT_EQ(v->Preferred(box, two).y, 135);

    auto* h = world.CreateGameObject("H")->AddComponent<engine::ui::HorizontalLayoutGroup>();
    h->spacing = 20;
    h->childAlignment = engine::ui::TextAnchor::LowerRight;
    h->childControlCrossSize = false;
    // Two children and the gap take 100 + 20 + 200 = 320, so the run starts at 1000 - 320 = 680
    // and the second child at 680 + 100 + 20 = 800.
    lay = h->Layout({0, 0, 1000, 200}, two);
    ExpectRect(lay[0], {680, 0, 100, 50}, "horizontal, right-aligned, at the bottom");
    ExpectRect(lay[1], {800, 0, 200, 60}, "horizontal, second");
    EXPECT_FLOAT_EQ(h->Preferred({0, 0, 1000, 200}, two).x, 320);

    auto* g = world.CreateGameObject("G")->AddComponent<engine::ui::GridLayoutGroup>();
    g->cellSize = {80, 80};
    g->spacing = {10, 10};
    const std::vector<Vector2> five(5, Vector2{1, 1});
    const Rect gridBox{0, 0, 300, 400};
    struct GridCase {
        engine::ui::GridLayoutGroup::Constraint constraint;
        int count;
        engine::ui::TextAnchor align;
        int columns;
        Rect fourth;
    };
    using C = engine::ui::GridLayoutGroup::Constraint;
    // Cells fill row by row from the top. Flexible takes as many columns as fit: three need 3 * 80
    // + 2 * 10 = 260 of the 300, four would need 350. Two fixed rows for five cells round up to
    // three columns. The fourth cell, index 3, is in the second row in each case, at y = 400 - 80
    // - 10 - 80 = 230. Centring shifts the columns by half the spare width, (300 - 260) / 2 = 20.
    const std::vector<GridCase> cases = {
        {C::Flexible, 0, engine::ui::TextAnchor::UpperLeft, 3, {0, 230, 80, 80}},
        {C::FixedColumnCount, 2, engine::ui::TextAnchor::UpperLeft, 2, {90, 230, 80, 80}},
        {C::FixedRowCount, 2, engine::ui::TextAnchor::UpperLeft, 3, {0, 230, 80, 80}},
        {C::Flexible, 0, engine::ui::TextAnchor::UpperCenter, 3, {20, 230, 80, 80}},
    };
    for (const GridCase& c : cases) {
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        g->childAlignment = c.align;
        EXPECT_EQ(g->Columns(gridBox, 5), c.columns);
        ExpectRect(g->Layout(gridBox, five)[3], c.fourth, "grid");
    }
    // Three columns and two rows: 3 * 80 + 2 * 10 = 260 wide, 2 * 80 + 10 = 170 high.
    g->constraint = C::Flexible;
    EXPECT_EQ(g->Preferred(gridBox, five), (Vector2{260, 170}));
}

TEST(LayoutGroups, DriveChildrenInTheSceneAndFitTheirContent) {
    UIFixture f;
    auto* list = f.Node("List", {100, 100, 400, 600});
    auto* content = f.world.CreateGameObject("Content", list->transform());
    auto* crt = content->AddComponent<RectTransform>();
    // Anchored along the list's top edge with its pivot on its own top, the content keeps its top
    // at 700 and grows downwards when the fitter changes its height. A zero width difference makes
    // it as wide as the list.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    auto* group = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    group->spacing = 10;
    content->AddComponent<engine::ui::ContentSizeFitter>();
    std::vector<RectTransform*> items;
    for (int i = 0; i < 4; ++i) {
        auto* item = f.world.CreateGameObject("Item", content->transform());
        auto* rt = item->AddComponent<RectTransform>();
        rt->sizeDelta = {0, 100};
        items.push_back(rt);
    }
    items[2]->gameObject()->SetActive(false);  // inactive children take no room
    // Three active items and two gaps make 3 * 100 + 2 * 10 = 320, so the content reaches from 700
    // down to 380. A gap left for the inactive item would put the last one 110 lower.
    f.ui.UpdateLayout();
    ExpectRect(crt->canvasRect(), {100, 380, 400, 320}, "content fits three items");
    ExpectRect(items[0]->canvasRect(), {100, 600, 400, 100}, "first item at the top");
    ExpectRect(items[3]->canvasRect(), {100, 380, 400, 100}, "the fourth takes the third's place");
    // The group writes the size it gives into the child's own sizeDelta, replacing the width of 0
    // set above.
    EXPECT_EQ(items[3]->sizeDelta, (Vector2{400, 100}));
}

TEST(SafeArea, FitsItsElementToTheFreePartOfTheScreen) {
    UIFixture f;
    auto* go = f.Node("Safe", {0, 0, 10, 10});
    go->AddComponent<engine::ui::SafeArea>();
    f.ui.UpdateLayout();
    ExpectRect(go->GetComponent<RectTransform>()->canvasRect(), {0, 0, 1080, 1920}, "no notch: the whole screen");
    // The area is measured from the bottom: 60 stay free below, and 1920 - 60 - 1780 = 80 above.
    f.ui.SetSafeArea(Rect{0, 60, 1080, 1780});  // a notch on top, a bar at the bottom
    f.ui.UpdateLayout();
    ExpectRect(go->GetComponent<RectTransform>()->canvasRect(), {0, 60, 1080, 1780}, "inside the safe area");
}

TEST(InterfaceScale, CanvasesThatFollowItGrowTheirElementsAndPressesFindThem) {
    UIFixture f;
    // A second canvas that keeps its size whatever the player chooses.
    engine::GameObject* fixed = f.world.CreateGameObject("Fixed");
    fixed->AddComponent<engine::ui::RectTransform>();
    fixed->AddComponent<engine::ui::Canvas>()->followInterfaceScale = false;
    engine::GameObject* stretched = f.Node("Stretched", {0, 0, 10, 10});
    stretched->GetComponent<engine::ui::RectTransform>()->Stretch(40, 40, 40, 40);
    int clicks = 0;
    engine::ui::Button* button = f.CountingButton("Button", {100, 100, 200, 100}, clicks);
    engine::GameObject* other = f.world.CreateGameObject("Other", fixed->transform());
    other->AddComponent<engine::ui::RectTransform>()->Pin({0, 0}, {200, 100}, {100, 100});

    struct Case {
        float scale, applied;
    };
    // The last two cases go beyond the limits: 9 is held to 2 and 0 to 0.5, and the getter returns
    // the value in force, not the one asked for.
    for (const Case c : {Case{1.0f, 1.0f}, Case{1.25f, 1.25f}, Case{1.5f, 1.5f}, Case{9.0f, 2.0f}, Case{0.0f, 0.5f}}) {
        SCOPED_TRACE(c.scale);
        f.ui.SetInterfaceScale(c.scale);
        EXPECT_FLOAT_EQ(f.ui.interfaceScale(), c.applied);
        f.Frame();
        const engine::Rect b = button->GetComponent<engine::ui::RectTransform>()->screenRect();
        EXPECT_FLOAT_EQ(b.width, 200 * c.applied);
        EXPECT_FLOAT_EQ(b.height, 100 * c.applied);
        EXPECT_FLOAT_EQ(b.x, 100 * c.applied);
        // A stretched element still spans the screen, less its insets grown by the scale.
        const engine::Rect s = stretched->GetComponent<engine::ui::RectTransform>()->screenRect();
        EXPECT_FLOAT_EQ(s.x, 40 * c.applied);
        // The insets grow while the screen does not, so the element gets narrower: at 1.5 its
        // right edge is at 1080 - 60 = 1020.
        EXPECT_FLOAT_EQ(s.xMax(), 1080 - 40 * c.applied);
        EXPECT_LE(s.yMax(), 1920.0f);
        // The canvas that does not follow keeps its element as it was.
        EXPECT_FLOAT_EQ(other->GetComponent<engine::ui::RectTransform>()->screenRect().width, 200);
    }
    // Presses meet the grown button where it is drawn now.
    f.ui.SetInterfaceScale(1.5f);
    // The loop ended at a scale of 0.5, so a frame has to lay the button out again before the
    // click. At 1.5 it covers x 150 to 450 and y 150 to 300; at 1 it would end at x = 300, short
    // of the click at 340.
    f.Frame();
    f.Click({340, 190});  // beyond its size at 100 %, inside it at 150 %
    EXPECT_EQ(clicks, 1);
}

TEST(LayoutGroups, AParagraphIsAsTallAsItsWrappedLinesAndTheColumnFollows) {
    UIFixture f;
    testsupport::FakeFont font;  // size 10: 5 pixels a character, 10 a line
    f.world.GetSystem<engine::RenderSystem>().SetFont(&font);
    auto* column = f.Node("Column", {100, 100, 40, 10});
    // Fixed at its top-left corner, the column keeps its width of 40 while the fitter sets its
    // height.
    column->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    column->GetComponent<RectTransform>()->pivot = {0, 1};
    column->GetComponent<RectTransform>()->anchoredPosition = {100, -100};
    auto* group = column->AddComponent<engine::ui::VerticalLayoutGroup>();
    group->spacing = 4;
    column->AddComponent<engine::ui::ContentSizeFitter>();
    std::vector<RectTransform*> paragraphs;
    for (const char* words : {"aaa bbb ccc", "aaa bbb ccc ddd eee"}) {
        auto* p = f.world.CreateGameObject("Paragraph", column->transform());
        paragraphs.push_back(p->AddComponent<RectTransform>());
        auto* text = p->AddComponent<engine::ui::Text>();
        text->text = words;
        text->fontSize = 10;
        p->AddComponent<engine::ui::ContentSizeFitter>();
    }
    f.ui.UpdateLayout();
    f.ui.UpdateLayout();  // the column sizes itself by what its paragraphs found the pass before
    // Eight characters fit in 40, so the first text breaks into "aaa bbb" and "ccc", and the
    // second into three lines. The column adds them up with its spacing: 20 + 4 + 30 = 54.
    EXPECT_FLOAT_EQ(paragraphs[0]->size().y, 20);  // two lines at 40 wide
    EXPECT_FLOAT_EQ(paragraphs[1]->size().y, 30);
    EXPECT_FLOAT_EQ(column->GetComponent<RectTransform>()->size().y, 54);
    // A shorter text must shrink both levels again, which also takes two passes: one line of 10
    // gives a column of 20 + 4 + 10 = 34.
    paragraphs[1]->GetComponent<engine::ui::Text>()->text = "aaa";
    f.ui.UpdateLayout();
    f.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(paragraphs[1]->size().y, 10);
    EXPECT_FLOAT_EQ(column->GetComponent<RectTransform>()->size().y, 34);
}

TEST(LayoutGroups, ARowAndAGridNarrowTheirChildrenWhenShortOfRoomAndGiveTheSizesBack) {
    UIFixture f;
    engine::GameObject* row = f.Node("Row", {0, 0, 600, 100});
    auto* h = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    h->spacing = 30;
    h->childControlCrossSize = false;
    h->shrinkChildrenToFit = true;
    std::vector<RectTransform*> kids;
    for (const char* n : {"A", "B", "C"}) kids.push_back(f.Node(n, {0, 0, 300, 80}, row)->GetComponent<RectTransform>());
    engine::GameObject* grid = f.Node("Grid", {0, 200, 300, 1000});
    auto* g = grid->AddComponent<engine::ui::GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {20, 10};
    g->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 4;
    g->shrinkCellsToFit = true;
    RectTransform* cell = nullptr;
    for (int i = 0; i < 8; ++i) cell = f.Node("Cell", {0, 0, 10, 10}, grid)->GetComponent<RectTransform>();

    struct Case {
        float rowWidth, childWidth, gridWidth, cellWidth;
    };
    // Short of room, then with room again: the children get their own sizes back.
    for (const Case c : {Case{600, 180, 300, 60}, Case{1200, 300, 600, 100}, Case{300, 80, 120, 15}}) {
        SCOPED_TRACE(c.rowWidth);
        row->GetComponent<RectTransform>()->sizeDelta.x = c.rowWidth;
        grid->GetComponent<RectTransform>()->sizeDelta.x = c.gridWidth;
        f.ui.UpdateLayout();
        for (RectTransform* k : kids) {
            EXPECT_FLOAT_EQ(k->size().x, c.childWidth);
            EXPECT_FLOAT_EQ(k->size().y, 80);  // across the row, as they were
        }
        EXPECT_LE(kids.back()->canvasRect().xMax(), c.rowWidth + 0.01f);
        EXPECT_FLOAT_EQ(cell->size().x, c.cellWidth);
        EXPECT_FLOAT_EQ(cell->size().y, c.cellWidth / 2);  // the cells keep their shape
    }
    // A size set since the group last placed a child is its own from then on.
    kids[0]->sizeDelta.x = 150;
    row->GetComponent<RectTransform>()->sizeDelta.x = 1200;
    f.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(kids[0]->size().x, 150);
    EXPECT_FLOAT_EQ(kids[1]->size().x, 300);
}

TEST(TextFit, AShrinkingTextFitsItsBoxNeverGrowsAndNeverCutsAWord) {
    UIFixture f;
    testsupport::FakeFont font;  // half the size a character, the size a line
    f.world.GetSystem<engine::RenderSystem>().SetFont(&font);
    struct Case {
        const char* what;
        bool wrap, shrink;
        Vector2 box;
        float atMost, atLeast;  // the fit factor
    };
    // At size 20 the text is 110 wide, so a box of 55 allows at most half. Wrapped in 60x40, each
    // word is 50 wide and two lines of 20 just fill the height, so nothing shrinks. In a box 40
    // wide, "HELLO" itself must shrink to 40 / 50 = 0.8, since words are not broken. The lower
    // bound leaves room for a fit somewhat below the ideal, but fails one that shrinks far too
    // much.
    const Case cases[] = {
        {"one line, too long", false, true, {55, 40}, 0.5f, 0.3f},
        {"wraps and fits", true, true, {60, 40}, 1.0f, 1.0f},
        {"a word wider than the box", true, true, {40, 100}, 0.8f, 0.5f},
        {"room to spare: never larger", false, true, {400, 100}, 1.0f, 1.0f},
        {"not asked to shrink", false, false, {55, 40}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = f.Node("Label", {0, 0, c.box.x, c.box.y});
        auto* t = go->AddComponent<engine::ui::Text>();
        t->text = "HELLO WORLD";  // 11 characters of 10 at size 20
        t->fontSize = 20;
        t->wrap = c.wrap;
        t->shrinkToFit = c.shrink;
        f.ui.UpdateLayout();
        EXPECT_LE(t->fitFactor(), c.atMost);
        EXPECT_GE(t->fitFactor(), c.atLeast);
        if (c.shrink) {
            EXPECT_LE(t->preferredHeight(), c.box.y + 0.5f);
            // The width is checked only without wrapping, where the whole text is a single line.
            if (!c.wrap) {
                EXPECT_LE(t->preferredWidth(), c.box.x + 0.5f);
            }
        }
        engine::Destroy(go);
    }
}

TEST(TextFit, TextsOfASizeGroupShareTheSmallestFitOfTheirCanvas) {
    UIFixture f;
    testsupport::FakeFont font;  // half the size a character, the size a line
    f.world.GetSystem<engine::RenderSystem>().SetFont(&font);
    // The box is 40 high for a line of 20, so for these unwrapped texts only the width can force a
    // shrink.
    auto label = [&](const char* name, const char* s, float width, const char* group, engine::GameObject* parent = nullptr) {
        auto* t = f.Node(name, {0, 0, width, 40}, parent)->AddComponent<engine::ui::Text>();
        t->text = s;
        t->fontSize = 20;
        t->wrap = false;
        t->shrinkToFit = true;
        t->sizeGroup = group;
        return t;
    };
    // Ten characters need 100 units at size 20; each box is 100 wide.
    auto* shortName = label("Short", "GHOUL", 100, "names");
    auto* longName = label("Long", "BONE MARKSMAN", 100, "names");  // 130 units: shrinks to about 0.77
    auto* other = label("Other", "WISP", 100, "captions");
    auto* alone = label("Alone", "WISP", 100, "");
    // The same group name on another canvas is another group.
    engine::GameObject* second = f.world.CreateGameObject("Second");
    second->AddComponent<engine::ui::RectTransform>();
    second->AddComponent<engine::ui::Canvas>();
    auto* elsewhere = label("Elsewhere", "GHOUL", 100, "names", second);
    f.ui.UpdateLayout();
    const float fit = longName->fitFactor();
    EXPECT_LT(fit, 0.8f);
    EXPECT_FLOAT_EQ(shortName->fitFactor(), fit);
    // The short name needs just 50 of its 100 units, so its own fit stays 1; only the shared
    // factor comes down to that of the long name.
    EXPECT_FLOAT_EQ(shortName->OwnFitFactor(), 1.0f);
    EXPECT_FLOAT_EQ(other->fitFactor(), 1.0f);
    EXPECT_FLOAT_EQ(alone->fitFactor(), 1.0f);
    EXPECT_FLOAT_EQ(elsewhere->fitFactor(), 1.0f);
    // The long one gets room, or leaves: the group grows back.
    longName->GetComponent<engine::ui::RectTransform>()->sizeDelta.x = 400;
    f.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(shortName->fitFactor(), 1.0f);
    // Narrowed again, the long name would pull the group back to about 0.77 if it still counted.
    // The factor of 1 after the pass therefore shows that an inactive text has no say in its
    // group.
    longName->GetComponent<engine::ui::RectTransform>()->sizeDelta.x = 100;
    longName->gameObject()->SetActive(false);
    f.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(shortName->fitFactor(), 1.0f);
}
