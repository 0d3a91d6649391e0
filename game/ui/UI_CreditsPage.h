#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The credits: who made the game and with what, the libraries and their licences, on a
// scrolling page over the title page or the help page. It neither pauses nor resumes: the page
// beneath keeps whatever pause it holds.
class UI_CreditsPage : public engine::Behaviour {
public:
    void Open();
    void Close();
    bool isOpen() const { return openPage_.get() == this; }

    // Closes the open credits page (the back key's first duty); false when none is open.
    static bool CloseOpen();

    // Switched off some other way (its parent hidden), the page no longer counts as open.
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<UI_CreditsPage>& t);

private:
    inline static engine::Ref<UI_CreditsPage> openPage_;
};

}  // namespace game
