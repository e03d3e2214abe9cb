// Ownership and notifications: the components a component owns, those told of its
// removal, and the order in which a component and those it owns go.
#include "vcl/component.h"

#include <algorithm>

#include "base/exceptions.h"
#include "vcl/design_binder.h"

namespace vcl {

TComponent::TComponent(TComponent* owner) {
    // This runs while only the TComponent part exists: those who hear opInsert get a pointer to an
    // object whose derived class isn't constructed yet, so they can't cast to it or use its
    // members.
    if (owner) owner->InsertComponent(this);
}

// Watchers hear first, then the owned components go (last first), then the
// owner and its other components hear of this one's removal.
TComponent::~TComponent() {
    state_ |= csDestroying;
    // The list is read afresh each round, since a watcher may change it while it hears. Both sides
    // are unlinked before the call, so neither keeps a pointer to the other.
    while (!freeNotifies_.empty()) {
        TComponent* watcher = freeNotifies_.back();
        freeNotifies_.pop_back();
        watcher->RemoveFreeNotification(this);
        watcher->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Unlinking first lets the others hear while `last` is still whole, and leaves its owner_
        // null, so its destructor doesn't call RemoveComponent again.
        RemoveComponent(last);
        delete last;
    }
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (TComponent* c : components_)
        if (c->Name() == name) return c;
    return nullptr;
}

void TComponent::SetDesigning(bool designing) {
    state_ = designing ? (state_ | csDesigning) : (state_ & ~csDesigning);
    for (TComponent* c : components_) c->SetDesigning(designing);
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    if (owner_ && component->owner_ == owner_) return;
    if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
        component->freeNotifies_.end()) {
        // The link is kept on both sides, so whichever goes first finds the other in its own list;
        // the search above keeps a repeated call from adding it twice.
        component->freeNotifies_.push_back(this);
        freeNotifies_.push_back(component);
    }
}

void TComponent::SetProperty(const std::string& name, const design::Value&, design::Binder&) {
    throw design::UnknownProperty(ClassName(), name);
}

void TComponent::Loaded() { state_ &= ~csLoading; }

void TComponent::Notification(TComponent* component, TOperation operation) {
    // Forwarding to the owned components carries the news down the whole tree below; an override
    // must call this version to keep that going.
    if (operation == TOperation::opRemove && component) RemoveFreeNotification(component);
    NotifyOwned(component, operation);
}

void TComponent::NotifyOwned(TComponent* component, TOperation operation) {
    // A copy: a component may go away while it hears.
    const std::vector<TComponent*> owned = components_;
    for (TComponent* c : owned) c->Notification(component, operation);
}

void TComponent::InsertComponent(TComponent* component) {
    components_.push_back(component);
    component->owner_ = this;
    if (Designing()) component->SetDesigning(true);
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    // Told before the erase, so `component` is still in the list and hears of its own removal too.
    Notification(component, TOperation::opRemove);
    components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
    component->owner_ = nullptr;
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component), freeNotifies_.end());
    component->freeNotifies_.erase(std::remove(component->freeNotifies_.begin(), component->freeNotifies_.end(), this),
                                   component->freeNotifies_.end());
}

}  // namespace vcl
