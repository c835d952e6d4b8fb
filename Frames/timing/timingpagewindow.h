#pragma once
// What the manual timing and dictation pages need of the main window that holds them: the window's
// periodic task slot and its confirm-on-close flag. The main window lives on a higher floor, so it
// hands itself over through this interface.

#include <functional>

class TimingPageWindow
{
public:
    virtual void setPeriodicTask(std::function<void()> task) = 0;
    virtual void setPeriodicTaskActive(bool active) = 0;
    // Off stops an application close in progress; the window sets it again at every close.
    virtual void setConfirmOnClose(bool confirm) = 0;
    virtual bool confirmOnClose() const = 0;

protected:
    ~TimingPageWindow() = default;
};
