/*
 * Saves the factory's raising type on construction and puts it back on destruction, so nested
 * scopes must end in the reverse order of their creation.
 */
#include "game/factory/RaisedByScope.h"

#include "game/factory/ObjectFactory.h"
#include "game/units/Unit.h"

namespace game {

RaisedByScope::RaisedByScope(const Unit* raiser) : factory_(ObjectFactory::Instance.get()) {
    if (factory_ == nullptr) return;
    previous_ = factory_->raisingType();
    factory_->SetRaisingType(raiser != nullptr ? raiser->UnitData : nullptr);
}

RaisedByScope::~RaisedByScope() {
    if (factory_ != nullptr) factory_->SetRaisingType(previous_);
}

}  // namespace game
