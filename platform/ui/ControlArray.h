// Control arrays: controls of one kind addressed by number (CmdLab(7)), created at any index.
//
//   ControlArray<Label> CmdLab{*this};
//   CmdLab(7).setCaption("Reset");                 // created on first use
//   CmdLab.on(&Label::onClick, [this](int i) { onCmdLabClick(i); });
//
// A handler wired with on() reaches every member, also those created later, with the member's
// index as its first argument. In the window's control list the array takes the place where it
// was declared and contributes its members in ascending index order.
#pragma once

#include "platform/ui/Control.h"

#include <map>
#include <memory>
#include <type_traits>

namespace platform::ui {

class ControlArrayBase {
public:
    virtual ~ControlArrayBase() = default;
    virtual void collect(std::vector<Control*>& out) const = 0;
};

namespace detail {
template <class Sig> struct IndexedHandler;
template <class R, class... A> struct IndexedHandler<R(A...)> {
    template <class H> static std::function<R(A...)> bind(H handler, int index) {
        return [handler, index](A... args) -> R { return handler(index, args...); };
    }
};
}  // namespace detail

template <class T>
class ControlArray : public ControlArrayBase {
    static_assert(std::is_base_of_v<Control, T>, "a control array holds controls");

public:
    explicit ControlArray(Container& parent) : parent_(&parent), form_(parent.form()) {
        if (form_) form_->registerArray(this);
    }
    ~ControlArray() override {
        if (form_) form_->unregisterArray(this);
        members_.clear();
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // The member at index, created (with the wired handlers) when it does not exist yet.
    T& operator()(int index) { return Load(index); }
    T& Load(int index) {
        auto it = members_.find(index);
        if (it != members_.end()) return *it->second;
        auto member = std::make_unique<T>(*parent_);
        if (form_) form_->unregisterControl(member.get());  // listed through the array
        member->setArrayIndex(index);
        for (auto& wire : wirings_) wire(index, *member);
        T& ref = *member;
        members_.emplace(index, std::move(member));
        return ref;
    }
    bool exists(int index) const { return members_.count(index) != 0; }
    void Unload(int index) { members_.erase(index); }

    int Count() const { return int(members_.size()); }
    int LBound() const { return members_.empty() ? 0 : members_.begin()->first; }
    int UBound() const { return members_.empty() ? -1 : members_.rbegin()->first; }
    std::vector<int> indexes() const {
        std::vector<int> out;
        for (const auto& [i, m] : members_) out.push_back(i);
        return out;
    }
    template <class F> void forEach(F f) {
        for (auto& [i, m] : members_) f(i, *m);
    }

    // Wires an event of every member (present and future) to handler(index, event args...).
    template <class Sig, class C, class H>
    void on(std::function<Sig> C::*event, H handler) {
        static_assert(std::is_base_of_v<C, T>, "the event belongs to another control");
        auto wire = [event, handler](int index, T& member) {
            member.*event = detail::IndexedHandler<Sig>::bind(handler, index);
        };
        for (auto& [i, m] : members_) wire(i, *m);
        wirings_.push_back(wire);
    }

    void collect(std::vector<Control*>& out) const override {
        for (const auto& [i, m] : members_) out.push_back(m.get());
    }

private:
    Container* parent_;
    Form* form_;
    std::map<int, std::unique_ptr<T>> members_;
    std::vector<std::function<void(int, T&)>> wirings_;
};

}  // namespace platform::ui
