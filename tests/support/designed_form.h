// A window made from a design given as text, the way the program's own
// windows are made: for tests of controls, menus, painting and errors that
// need a real form without the program's windows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "vcl/design_binder.h"
#include "vcl/events.h"
#include "vcl/forms.h"

namespace testing_support {

class TDesignedForm : public vcl::TForm, public vcl::design::Published {
public:
    using Handlers = std::map<std::string, vcl::TNotifyEvent>;
    using MouseMoveHandlers = std::map<std::string, vcl::TMouseMoveEvent>;

    // Makes the form from `design`, whose root class must be `className`.
    // The design's handler names are looked up in `handlers`: a name missing
    // there is the binder's load error, as in the program. The handlers are
    // in place before the design is read, so an OnCreate among them runs.
    TDesignedForm(std::string className, const std::string& design, Handlers handlers = {},
                  MouseMoveHandlers mouseMoveHandlers = {})
        : TForm(nullptr), className_(std::move(className)), handlers_(std::move(handlers)),
          mouseMoveHandlers_(std::move(mouseMoveHandlers)) {
        InitializeForm(*this, design);
    }

    const char* ClassName() const override { return className_.c_str(); }

    // The component the design named `name`, as a T; null when it is of
    // another class. Throws std::out_of_range for a name the design lacks.
    template <class T>
    T* Field(const std::string& name) const {
        return dynamic_cast<T*>(fields_.at(name));
    }

private:
    bool SetField(const std::string& name, vcl::TComponent* component) override {
        fields_[name] = component;
        return true;
    }
    vcl::TNotifyEvent NotifyHandler(const std::string& name) override {
        auto it = handlers_.find(name);
        return it == handlers_.end() ? vcl::TNotifyEvent{} : it->second;
    }
    vcl::TMouseMoveEvent MouseMoveHandler(const std::string& name) override {
        auto it = mouseMoveHandlers_.find(name);
        return it == mouseMoveHandlers_.end() ? vcl::TMouseMoveEvent{} : it->second;
    }

    std::string className_;
    Handlers handlers_;
    MouseMoveHandlers mouseMoveHandlers_;
    std::map<std::string, vcl::TComponent*> fields_;
};

}  // namespace testing_support
