// Calls bound in content to widgets' events: resolved at load, run on the event, pointed at the
// clone by Instantiate, and every broken binding reported with its file and path.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace contenttest;
using engine::GameObject;

namespace {

// What the bound calls reach: a record of each call.
class Counter : public engine::Behaviour {
public:
    // Entries hold the method name and its argument, so comparing the whole list checks calls,
    // order and values at once. Each clone has a list of its own, which is how the tests tell
    // whose counter a call reached.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    // std::to_string prints a float with six decimals, and the first four characters are kept: 2
    // gives "2.000000" and is logged as "2.00", 0.5 as "0.50". A value of ten or more would keep
    // only one decimal.
    void SetLevel(float v) { calls.push_back("SetLevel " + std::to_string(v).substr(0, 4)); }
    void SetFlag(bool on) { calls.push_back(on ? "SetFlag on" : "SetFlag off"); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    // The strings given here are the names a binding's "method" may use. Their order also shows in
    // the expected "it has Ping, Add, ..." problem text, so adding, renaming or moving a method
    // means changing that case too.
    static void Describe(engine::TypeBuilder<Counter>& t) {
        t.Method("Ping", &Counter::Ping)
            .Method("Add", &Counter::Add)
            .Method("SetLevel", &Counter::SetLevel)
            .Method("SetFlag", &Counter::SetFlag)
            .Method("Say", &Counter::Say)
            .Method("Twice", [](Counter& c) {
                // "Twice" is a lambda bound like a member function, with the component passed in.
                // It leaves two "Ping" entries and none of its own name.
                c.Ping();
                c.Ping();
            });
    }
};

// Does the work of LoadContent itself because Counter and the widgets have to be in the registry
// before the files are read. Problems are returned rather than asserted, since one test expects
// none and the other expects exactly one.
Loaded LoadPanel(const std::string& panel) {
    Loaded out;
    RegisterTestTypes(*out.types);
    out.types->Register<Counter>();
    out.types->Register<engine::ui::Button>();
    out.types->Register<engine::ui::Toggle>();
    out.types->Register<engine::ui::Slider>();
    out.db = std::make_unique<engine::AssetDatabase>(*out.types);
    out.db->LoadFiles({{"settings.json", kTestSettings}, {"t/panel.json", panel}});
    for (const engine::ContentProblem& p : out.db->problems().Sorted()) out.problems.push_back(p.ToString());
    return out;
}

// Go's six calls leave seven entries in Counter: Twice adds two, and SetValue on the slider adds
// one through the slider's own binding. Volume comes after Go in the list, so a target may be an
// object that appears later in the file. Mute binds SetFlag twice, once without an argument and
// once with a constant, to compare the two.
const char* kPanel = R"({"type": "Template", "name": "Panel",
    "children": [
        {"name": "Logic", "components": [{"type": "Counter"}]},
        {"name": "Go", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "Logic", "component": "Counter", "method": "Ping"},
            {"target": "Logic", "component": "Counter", "method": "Add", "argument": 3},
            {"target": "Logic", "component": "Counter", "method": "SetLevel", "argument": 2},
            {"target": "Logic", "component": "Counter", "method": "Say", "argument": "hi"},
            {"target": "Logic", "component": "Counter", "method": "Twice"},
            {"target": "Volume", "component": "Slider", "method": "SetValue", "argument": 0.5}]}}]},
        {"name": "Mute", "components": [{"type": "Toggle", "fields": {"onValueChanged": [
            {"target": "Logic", "component": "Counter", "method": "SetFlag"},
            {"target": "Logic", "component": "Counter", "method": "SetFlag", "argument": false}]}}]},
        {"name": "Volume", "components": [{"type": "Slider", "fields": {"onValueChanged": [
            {"target": "Logic", "component": "Counter", "method": "SetLevel"}]}}]}
    ]})";

}  // namespace

// Everything is looked up in the instantiated panel, not in the template, so the entries checked
// are those of the clone. The problem list is asserted empty first because the template pointer is
// then dereferenced without a check.
TEST(Bindings, AClickRunsTheBoundCallsInOrderAndAClonesCallsReachTheClone) {
    Loaded l = LoadPanel(kPanel);
    ASSERT_EQ(l.problems, std::vector<std::string>{});
    engine::World world(engine::WorldOptions{.logEcho = false});
    GameObject* panel = world.scene().Instantiate(*l.db->FindTemplate("t/panel"));
    auto* counter = panel->transform()->Find("Logic")->gameObject()->GetComponent<Counter>();
    auto* button = panel->transform()->Find("Go")->gameObject()->GetComponent<engine::ui::Button>();
    auto* slider = panel->transform()->Find("Volume")->gameObject()->GetComponent<engine::ui::Slider>();
    auto* toggle = panel->transform()->Find("Mute")->gameObject()->GetComponent<engine::ui::Toggle>();
    int listened = 0;
    // A listener added in code shares the event with the calls bound in content; the count of 1
    // below shows that neither replaces the other. The counter is passed as the listener's owner.
    button->OnClick.AddListener(counter, [&] { ++listened; });

    button->PointerClick();
    // The first four entries are the first four bindings, with the whole number 2 reaching
    // SetLevel as a float. Twice gives the two Pings. Last, SetValue(0.5) raises the slider's
    // onValueChanged, whose call has no argument and so passes 0.5 on to SetLevel.
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"Ping", "Add 3", "SetLevel 2.00", "Say hi", "Ping", "Ping",
                                                        "SetLevel 0.50"}));  // the slider's own binding
    EXPECT_EQ(listened, 1);
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    // A call without an argument gets the event's value; a constant one keeps its own.
    counter->calls.clear();
    // The click passes true, which the first binding hands to SetFlag; the second keeps its
    // constant false whatever the event passes.
    toggle->PointerClick();
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"SetFlag on", "SetFlag off"}));
    // The prototype's counter never ran: the clone's calls were pointed at the clone.
    const GameObject* proto = l.db->FindTemplate("t/panel");
    EXPECT_TRUE(proto->transform()->Find("Logic")->gameObject()->GetComponent<Counter>()->calls.empty());
    // A second clone calls its own counter only.
    GameObject* other = world.scene().Instantiate(*proto);
    // The list is emptied so that any entry found after the other panel's click must have come
    // from that click. The other counter then holds the same seven entries as traced above.
    counter->calls.clear();
    other->transform()->Find("Go")->gameObject()->GetComponent<engine::ui::Button>()->PointerClick();
    EXPECT_TRUE(counter->calls.empty());
    EXPECT_EQ(other->transform()->Find("Logic")->gameObject()->GetComponent<Counter>()->calls.size(), 7u);
    // A call whose target has gone does nothing.
    engine::Destroy(other->transform()->Find("Logic")->gameObject());
    // No result is compared here: the counter that would have recorded the calls is destroyed, so
    // the check is that the click returns normally with bindings whose target is gone.
    other->transform()->Find("Go")->gameObject()->GetComponent<engine::ui::Button>()->PointerClick();
    world.ResetScene();
}

// Each case puts a single faulty call on one widget and expects exactly one problem, so a fault
// must not set off follow-on reports about the same call.
TEST(Bindings, EachBrokenBindingIsReportedWithItsFileAndPath) {
    struct Case {
        // Chooses the event and with it the value passed: a Button's onClick passes none, a
        // Toggle's onValueChanged passes a bool. The missing-argument messages depend on that
        // difference.
        const char* widget;
        // The JSON object for the call, placed as the only element of the event's list, hence the
        // index [0] in the expected path.
        const char* call;
        const char* problem;  // after "t/panel.json: $.children[1].components[0].fields.<event>[0]"
    };
    // A suffix that starts with a dot names the member at fault, such as ".target". One that
    // starts with a colon reports something absent, so the path stops at the call itself.
    const Case cases[] = {
        {"Button", R"({"target": "Nowhere", "component": "Counter", "method": "Ping"})",
         R"(.target: no object "Nowhere" in this template)"},
        {"Button", R"({"target": "Logic", "component": "Bogus", "method": "Ping"})",
         R"(.component: "Bogus" is not a component type)"},
        {"Button", R"({"target": "Logic", "component": "Slider", "method": "SetValue"})",
         R"(.component: "Logic" has no Slider)"},
        {"Button", R"({"target": "Logic", "component": "Counter", "method": "Jump"})",
         R"(.method: Counter has no method "Jump" (it has Ping, Add, SetLevel, SetFlag, Say, Twice))"},
        {"Button", R"({"target": "Logic", "component": "Counter", "method": "Add", "argument": "two"})",
         ".argument: Add takes a whole number, found a string"},
        {"Button", R"({"target": "Logic", "component": "Counter", "method": "Add", "argument": 2.5})",
         ".argument: Add takes a whole number, found a number"},
        {"Button", R"({"target": "Logic", "component": "Counter", "method": "Ping", "argument": true})",
         ".argument: Ping takes no argument"},
        {"Button", R"({"target": "Logic", "component": "Counter", "method": "Say"})",
         R"(: Say takes a text: give an "argument" (the event passes no value))"},
        {"Toggle", R"({"target": "Logic", "component": "Counter", "method": "SetLevel"})",
         R"(: SetLevel takes a number: give an "argument" (the event passes a bool))"},
        {"Button", R"({"component": "Counter", "method": "Ping"})",
         R"(: a call needs a "target" (the path of an object))"},
        {"Button", R"({"target": "Logic", "component": "Counter"})", R"(: a call needs a "method")"},
        {"Button", R"({"target": "Logic", "component": "Counter", "method": "Ping", "args": 1})",
         R"(.args: unknown member "args")"},
    };
    for (const Case& c : cases) {
        // Covers just the two widgets used in the cases; a widget with another event name needs a
        // branch of its own here.
        const std::string event = std::string(c.widget) == "Button" ? "onClick" : "onValueChanged";
        // W is the second child and the widget its first component, which gives
        // "$.children[1].components[0]" in the expected path. Logic has to stay first, or the
        // index changes. The first case therefore expects "...fields.onClick[0].target: no object
        // "Nowhere" in this template".
        const std::string panel = std::string(R"({"type": "Template", "name": "Panel", "children": [
            {"name": "Logic", "components": [{"type": "Counter"}]},
            {"name": "W", "components": [{"type": ")") + c.widget + R"(", "fields": {")" + event + R"(": [)" +
                                  c.call + "]}}]}]}";
        // A fresh database for every case keeps the problems of one case out of the next.
        Loaded l = LoadPanel(panel);
        const std::string want =
            "t/panel.json: $.children[1].components[0].fields." + event + "[0]" + c.problem;
        // This must be an ASSERT, since front() on an empty vector is undefined. A wrong count
        // ends the whole test, while a wrong text lets the remaining cases run.
        ASSERT_EQ(l.problems.size(), 1u) << c.call;
        EXPECT_EQ(l.problems.front(), want) << c.call;
    }
}
