#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
}

namespace game {

class SO_Mutation;

// The component a chosen mutation's template carries. The mutation manager creates the
// template once per choice and calls ActivateMutation right away; the kind decides what the
// choice does. The object stays until the next battle's reset destroys it.
class BaseMutation : public engine::Behaviour {
public:
    const engine::AudioClip* SFX_Activate = nullptr;  // played when the mutation takes effect

    const SO_Mutation* mutationData() const { return mutationData_; }
    void setMutationData(const SO_Mutation* data) { mutationData_ = data; }

    // Applies the mutation; called once, right after the object has been created.
    virtual void ActivateMutation(const SO_Mutation* mutationData) = 0;

    static void Describe(engine::TypeBuilder<BaseMutation>& t);

protected:
    void PlayActivateSound() const;

private:
    const SO_Mutation* mutationData_ = nullptr;
};

}  // namespace game
