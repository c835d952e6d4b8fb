#pragma once
// What the dictation page needs of the main window that holds it: the window's periodic task
// slot and its close confirmation. The main window lives on a higher floor, so it hands itself
// over through this interface.

#include <functional>

class ListenRecordWindow
{
public:
    // An empty task clears the stored one.
    virtual void setPeriodicTask(std::function<void()> task) = 0;
    virtual void setPeriodicTaskActive(bool active) = 0;
    virtual bool confirmOnClose() const = 0;
    // False keeps the main window open.
    virtual void setConfirmOnClose(bool confirm) = 0;

protected:
    ~ListenRecordWindow() = default;
};
