// The design binder: makes a window's components from its parsed design: each component in the order
// the design lists it, owned by the window, with its properties applied in
// their stored order through its setters; then references to other
// components are resolved, events are bound to the window's handlers by name
// (a name the window has no handler for is an error), and every component is
// told it is Loaded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "vcl/component.h"
#include "vcl/design_parser.h"
#include "vcl/events.h"

namespace vcl::design {

// What a window class publishes to its design: its fields and handlers.
class Published {
public:
    virtual ~Published() = default;
    // Puts a component read from the design into the field of that name;
    // false when the class has no such field.
    virtual bool SetField(const std::string& name, TComponent* component) = 0;
    // The handler of that name; empty when there is none.
    virtual TNotifyEvent NotifyHandler(const std::string& name) = 0;
    virtual TMouseMoveEvent MouseMoveHandler(const std::string&) { return {}; }
    virtual TMouseEvent MouseHandler(const std::string&) { return {}; }
};

// "La propriété %s n'existe pas" (the class's name and the property).
base::EReadError UnknownProperty(const std::string& className, const std::string& property);

class Binder {
public:
    using Factory = std::function<TComponent*(TComponent* owner)>;

    // Makes `className` known to every design.
    static void RegisterClass(const std::string& className, Factory factory);

    // Makes the components of the design `text` under `root`, whose class
    // must be the design's root class, and binds their properties and
    // events. Raises EReadError naming the component and property at fault.
    static void Bind(TComponent& root, Published& published, const std::string& text);

    // --- for components' SetProperty ---------------------------------------
    // The component whose block holds the one being read (the root at the top).
    TComponent* Parent() const { return parent_; }
    TNotifyEvent Notify(const Value& handlerName);
    TMouseMoveEvent MouseMove(const Value& handlerName);
    TMouseEvent Mouse(const Value& handlerName);
    // `assign` gets the component of that name once all are made (null for nil).
    void Reference(const Value& componentName, std::function<void(TComponent*)> assign);

private:
    Binder(TComponent& root, Published& published) : root_(root), published_(published) {}
    void ReadProperties(TComponent& component, const ObjectNode& node);
    void ReadChildren(const ObjectNode& node, TComponent* parent);
    void Finish();

    struct Fixup {
        std::string name;
        std::function<void(TComponent*)> assign;
        std::string where;
    };

    TComponent& root_;
    Published& published_;
    TComponent* parent_ = nullptr;
    std::vector<TComponent*> loaded_;
    std::vector<Fixup> fixups_;
};

}  // namespace vcl::design
