// TComponent: the root of the class library's objects. A component belongs
// to an owner, which destroys it; components hear of each other's arrival
// and departure through Notification; a component read from a window's
// design knows it is loading until Loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

namespace design {
struct Value;
class Binder;
}  // namespace design

enum class TOperation { opInsert, opRemove };

// TComponentState
enum ComponentStateFlag : uint32_t {
    csLoading = 1u << 0,
    csDesigning = 1u << 1,
    csDestroying = 1u << 2,
};

class TComponent {
public:
    explicit TComponent(TComponent* owner);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    virtual const char* ClassName() const { return "TComponent"; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
    TComponent* FindComponent(const std::string& name) const;

    uint32_t ComponentState() const { return state_; }
    bool Designing() const { return (state_ & csDesigning) != 0; }
    // Marks this component and every component it owns as being designed.
    void SetDesigning(bool designing);

    // This component and `component` will each hear (opRemove) when the
    // other goes. Components of one owner hear of each other anyway.
    void FreeNotification(TComponent* component);

    // A design's property, by name, in the order the design stores them.
    // Raises EReadError for a property the class doesn't have.
    virtual void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder);

    // The component whose block holds this one in a design; a control takes
    // it as its parent window.
    virtual void SetParentComponent(TComponent*) {}

    // Called once every component of a design has its properties.
    virtual void Loaded();

    void BeginLoading() { state_ |= csLoading; }

    // Frees every component this one owns, the last made first. Called by
    // an owner whose own parts its components still use while they go.
    void DestroyComponents();

protected:
    // `component` was inserted into or is being removed from this one's
    // owner, or a component this one watches is going. Components that
    // keep references to others clear them here on opRemove.
    virtual void Notification(TComponent* component, TOperation operation);

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void NotifyOwned(TComponent* component, TOperation operation);
    void RemoveFreeNotification(TComponent* component);

    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    uint32_t state_ = 0;
};

}  // namespace vcl
