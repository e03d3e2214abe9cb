// A design read into components: classes by their registered names, properties in order, then
// references and handlers by name; any name that finds nothing is a read error with its line.
#include "vcl/design_binder.h"

#include <map>

#include "base/exceptions.h"

namespace vcl::design {
namespace {

// Built on the first call, so a registration made during static initialisation still finds the map
// ready.
std::map<std::string, Binder::Factory>& Classes() {
    static std::map<std::string, Binder::Factory> classes;
    return classes;
}

// The message has no line number: thrown from inside SetProperty, it gets the component, property
// and line added by ReadProperties.
[[noreturn]] void MissingHandler(const std::string& name) {
    throw base::EReadError(base::Format("Méthode %s introuvable", name.c_str()));
}

}  // namespace

base::EReadError UnknownProperty(const std::string& className, const std::string& property) {
    return base::EReadError(base::Format("La propriété %s.%s n'existe pas", className.c_str(), property.c_str()));
}

void Binder::RegisterClass(const std::string& className, Factory factory) { Classes()[className] = std::move(factory); }

void Binder::Bind(TComponent& root, Published& published, const std::string& text) {
    const ObjectNode node = ParseDesign(text);
    // Checked before the root is touched, so a design for another class leaves it as it was.
    if (node.className != root.ClassName())
        throw base::EReadError(
            base::Format("La fiche %s n'est pas de la classe %s", node.className.c_str(), root.ClassName()));
    Binder binder(root, published);
    root.BeginLoading();
    root.SetName(node.name);
    // First in the list, so the root's Loaded runs before its components'.
    binder.loaded_.push_back(&root);
    // While the root's own properties are read, Parent() answers the root's owner.
    binder.parent_ = root.Owner();
    binder.ReadProperties(root, node);
    binder.ReadChildren(node, &root);
    binder.Finish();
}

// Depth first: a component's whole block is made before its next sibling. A holding B, followed by
// C, gives the order A, B, C.
void Binder::ReadChildren(const ObjectNode& node, TComponent* parent) {
    for (const ObjectNode& child : node.children) {
        auto factory = Classes().find(child.className);
        if (factory == Classes().end())
            throw base::EReadError(
                base::Format("Classe %s introuvable (ligne %d)", child.className.c_str(), child.line));
        // The root owns every component however deep it is nested, and Finish looks names up
        // through the root; nesting only sets the parent.
        TComponent* component = factory->second(&root_);
        component->BeginLoading();
        component->SetName(child.name);
        published_.SetField(child.name, component);
        loaded_.push_back(component);
        // Set again for each child, because reading the previous sibling's children left it
        // pointing deeper.
        parent_ = parent;
        component->SetParentComponent(parent);
        ReadProperties(*component, child);
        ReadChildren(child, component);
    }
}

// Properties go through the setters in design order. Only an EReadError gets the component,
// property and line added; other exceptions pass unchanged.
void Binder::ReadProperties(TComponent& component, const ObjectNode& node) {
    for (const Property& p : node.properties) {
        try {
            component.SetProperty(p.name, p.value, *this);
        } catch (const base::EReadError& e) {
            throw base::EReadError(base::Format("Erreur à la lecture de %s.%s (ligne %d) : %s", node.name.c_str(),
                                                p.name.c_str(), p.value.line, e.Message().c_str()));
        }
    }
}

// Runs once the whole tree exists, so a property may name a component listed after its own.
void Binder::Finish() {
    for (const Fixup& f : fixups_) {
        // "nil" is a deliberate null, kept apart from a name that finds nothing.
        TComponent* target = f.name == "nil" ? nullptr : root_.FindComponent(f.name);
        if (!target && f.name != "nil")
            throw base::EReadError(
                base::Format("Erreur à la lecture de %s : composant %s introuvable", f.where.c_str(), f.name.c_str()));
        f.assign(target);
    }
    // Comes after every reference is assigned, so Loaded can use them.
    for (TComponent* c : loaded_) c->Loaded();
}

TNotifyEvent Binder::Notify(const Value& handlerName) {
    TNotifyEvent handler = published_.NotifyHandler(handlerName.AsIdentifier());
    if (!handler) MissingHandler(handlerName.text);
    return handler;
}

TMouseMoveEvent Binder::MouseMove(const Value& handlerName) {
    TMouseMoveEvent handler = published_.MouseMoveHandler(handlerName.AsIdentifier());
    if (!handler) MissingHandler(handlerName.text);
    return handler;
}

TMouseEvent Binder::Mouse(const Value& handlerName) {
    TMouseEvent handler = published_.MouseHandler(handlerName.AsIdentifier());
    if (!handler) MissingHandler(handlerName.text);
    return handler;
}

// AsIdentifier runs now, so a value of the wrong kind is reported with its property; only the
// lookup waits. What `assign` captures must live until Finish.
void Binder::Reference(const Value& componentName, std::function<void(TComponent*)> assign) {
    fixups_.push_back({componentName.AsIdentifier(), std::move(assign), base::Format("ligne %d", componentName.line)});
}

}  // namespace vcl::design
