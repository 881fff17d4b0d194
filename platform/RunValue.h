#pragma once

// A value that lasts for one run of the program outside module g: what the platform and
// the windows keep for the run, and what the stand-ins for the system are set to
// (docs/design.md, "Module g", lists them). It starts as T{}. restartRunValues(), which
// g::restoreStartValues calls, puts every RunValue back to T{} at once, so a run that
// starts afresh within the process (each test does) sees nothing an earlier one left,
// wherever the value lives. Declare one as a static where it is used; a value not yet
// used is still at its start.
class RunValueBase {
public:
    RunValueBase(const RunValueBase&) = delete;
    RunValueBase& operator=(const RunValueBase&) = delete;

protected:
    RunValueBase();
    ~RunValueBase();

private:
    virtual void restart() = 0;
    friend void restartRunValues();
};

void restartRunValues();

template <class T>
class RunValue : public RunValueBase {
public:
    T& operator*() { return value; }
    T* operator->() { return &value; }

private:
    void restart() override { value = T{}; }
    T value{};
};
