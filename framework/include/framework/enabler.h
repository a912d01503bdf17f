// Command enablers: asked, for each command a menu shows, by the handlers
// named ...Enable in the response tables, as the menu opens. A command
// whose enabler handler is missing keeps its item's state.
#pragma once
#include "platform/win.h"

class TCommandEnabler {
public:
    explicit TCommandEnabler(UINT id) : Id(id) {}
    virtual ~TCommandEnabler() = default;

    UINT GetId() const { return Id; }
    virtual void Enable(bool enable = true) { enabled_ = enable, changed_ = true; }
    enum { Unchecked = 0, Checked = 1 };
    virtual void SetCheck(int state) { check_ = state, changed_ = true; }
    // Whether a handler said anything.
    bool Changed() const { return changed_; }
    bool Enabled() const { return enabled_; }

protected:
    UINT Id;
    bool enabled_ = true;
    int check_ = Unchecked;
    bool changed_ = false;
};

// The enabler of one item of a menu (by position): Enable greys or enables
// it, SetCheck checks it.
class TMenuItemEnabler : public TCommandEnabler {
public:
    TMenuItemEnabler(HMENU menu, int position, UINT id) : TCommandEnabler(id), menu_(menu), pos_(position) {}
    void Enable(bool enable = true) override;
    void SetCheck(int state) override;

private:
    HMENU menu_;
    int pos_;
};
