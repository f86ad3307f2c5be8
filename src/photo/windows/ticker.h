// A repeating timer behind a small interface, so that the slide show's timers can be replaced in
// tests by one that fires on request: nothing in the slide show waits on a clock.
#pragma once

#include <functional>

#include <QTimer>

namespace photo {

class TTicker {
  public:
    virtual ~TTicker() = default;
    // `onTick` runs on the GUI thread at every tick while the ticker is active.
    void SetOnTick(std::function<void()> onTick) { m_onTick = std::move(onTick); }
    // Starts (or restarts) with ticks every `ms` milliseconds.
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    // The interval of the last Start.
    virtual int Interval() const = 0;

  protected:
    void Tick() {
        if (m_onTick) m_onTick();
    }

  private:
    std::function<void()> m_onTick;
};

// The real one: a QTimer. An inactive ticker costs no CPU.
class QtTicker : public TTicker {
  public:
    QtTicker() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    }
    void Start(int ms) override { m_timer.start(ms); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }
    int Interval() const override { return m_timer.interval(); }

  private:
    QTimer m_timer;
};

// For tests: ticks only when told to.
class ManualTicker : public TTicker {
  public:
    void Start(int ms) override { m_active = true, m_interval = ms; }
    void Stop() override { m_active = false; }
    bool IsActive() const override { return m_active; }
    int Interval() const override { return m_interval; }
    // One tick, when active; returns whether it ticked.
    bool Fire() {
        if (!m_active) return false;
        Tick();
        return true;
    }

  private:
    bool m_active = false;
    int m_interval = 0;
};

}  // namespace photo
