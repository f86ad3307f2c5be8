// TPicShow: the slide show's picture with animated transitions. It shows one picture fitted into
// the widget (proportions kept, smooth scaling, centred on the gray background) and moves to the
// next loaded picture in one of 128 styles (transition_styles.h); style 0 asks its owner to
// draw each frame (CustomDraw).
//
// Progress runs 0 to 100: it advances by Step every Delay milliseconds on the ticker; with
// Manual the owner drives it through SetProgress instead. With Threaded the frames are composed
// on a worker thread and the GUI thread only paints the finished ones. Frames are composed at the
// widget's size in device pixels, so they are sharp on high-resolution screens.
#pragma once

#include <memory>

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

#include "photo/windows/ticker.h"

namespace photo {

class TPicShow : public QWidget {
    Q_OBJECT
  public:
    // `ticker`: the animation's clock (a QtTicker when none is given); the widget owns it.
    explicit TPicShow(QWidget* parent = nullptr, std::unique_ptr<TTicker> ticker = nullptr);
    ~TPicShow() override;

    // The picture for the next Execute: read from `file` fitted to the widget (throws
    // EPictureError), or given already read (it is fitted when the transition starts).
    void LoadPicture(const QString& file);
    void SetPicture(const QImage& picture);
    bool HasPicture() const { return !m_next.isNull(); }

    // Starts the transition from what is shown to the loaded picture. A running transition is
    // stopped first. Without a loaded picture nothing happens.
    void Execute();
    // Ends a running transition at once, showing the new picture; does not signal Complete.
    void Stop();
    // Drops the picture shown (only when no transition runs): the bare background shows.
    void Clear();

    bool Busy() const { return m_busy; }
    int Progress() const { return m_progress; }
    // In Manual mode, moves a running transition; 100 completes it.
    void SetProgress(int progress);

    int Style() const { return m_style; }
    void SetStyle(int style);  // clamped to 0..127
    int Step() const { return m_step; }
    void SetStep(int step) { m_step = std::max(1, step); }
    int Delay() const { return m_delay; }
    void SetDelay(int ms) { m_delay = std::max(0, ms); }
    bool Threaded() const { return m_threaded; }
    void SetThreaded(bool on);
    bool Manual() const { return m_manual; }
    void SetManual(bool on) { m_manual = on; }

    // The widget's size in device pixels: the size frames are composed at.
    QSize DeviceSize() const;
    // The frame on screen (device pixels), for tests and capture.
    QImage CurrentFrame() const { return m_display; }
    // Waits for the worker's frame in flight, if any (Threaded); for tests and shutdown.
    void WaitForWorker();

  signals:
    void Complete();
    void ProgressChanged(int progress);
    // Style 0: draw the frame of `progress` into `screen` (device size, already holding the old
    // picture); `picture` is the new picture's frame. Emitted on the GUI thread.
    void CustomDraw(const QImage& picture, QImage& screen, int progress);
    void DoubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void OnTick();
    void ShowProgress(int progress);
    void ComposeNow(int progress);
    void RequestFrame(int progress);
    void LaunchWorker();
    void FrameReady();
    void Finish(bool signal);
    QImage Background() const;

    std::unique_ptr<TTicker> m_ticker;
    int m_style = 0;
    int m_step = 15;
    int m_delay = 10;
    bool m_threaded = false;
    bool m_manual = false;
    bool m_busy = false;
    int m_progress = 0;

    QImage m_shownPicture;  // the picture on screen, fitted (null: background only)
    QImage m_next;          // the loaded picture
    QImage m_old, m_new;    // frames of a running transition
    QImage m_display;       // the frame on screen

    // Threaded: the worker composes into the spare frame m_back and hands it back; the newest
    // progress asked for while it works waits in m_want.
    QImage m_back;
    QFutureWatcher<QImage> m_work;
    int m_want = -1;
};

}  // namespace photo
