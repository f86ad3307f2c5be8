/*
 * Turns a loaded picture into an animated change on screen. Execute fits the waiting picture,
 * takes the frame on screen as the old side, builds the new side at device size, and marks the
 * widget busy. Ticks or SetProgress then move the progress, and each frame is composed either
 * directly into the display frame or by a worker whose result FrameReady swaps in. Completion,
 * Stop and a resize end in Finish, which leaves the new frame on screen. Apart from the composing
 * job, which works on its own image references, all state belongs to the GUI thread.
 */
#include "photo/windows/pic_show.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include "photo/format/transition_styles.h"
#include "photo/picture/picture_loader.h"

namespace photo {
namespace {

ConstFrame ConstView(const QImage& image) {
    return {reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

// The stride is counted in pixels, so the image must have 32 bits per pixel. The non-const bits()
// detaches shared pixels first, so writing here never alters another QImage that shares them.
Frame View(QImage& image) {
    return {reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

// `picture` fitted into `size` as the widget shows it.
QImage Fit(const QImage& picture, QSize size) {
    if (picture.isNull()) return picture;
    const QSize fitted = FittedSize(picture.size(), size);
    if (!fitted.isValid() || fitted == picture.size()) return picture;
    return picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A frame the transitions can write: the right size, RGB32, not shared.
void Prepare(QImage& frame, QSize size, qreal dpr) {
    if (frame.size() != size || frame.format() != QImage::Format_RGB32) {
        frame = QImage(size, QImage::Format_RGB32);
    }
    frame.setDevicePixelRatio(dpr);
}

}  // namespace

TPicShow::TPicShow(QWidget* parent, std::unique_ptr<TTicker> ticker)
    : QWidget(parent), m_ticker(ticker ? std::move(ticker) : std::make_unique<QtTicker>()) {
    setObjectName(QStringLiteral("PicShow"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_ticker->SetOnTick([this] { OnTick(); });
    connect(&m_work, &QFutureWatcher<QImage>::finished, this, &TPicShow::FrameReady);
}

TPicShow::~TPicShow() { WaitForWorker(); }

// Rounded to whole device pixels: a width of 401 at ratio 1.25 gives 501.25, so 501.
QSize TPicShow::DeviceSize() const {
    const qreal dpr = devicePixelRatioF();
    return QSize(qRound(width() * dpr), qRound(height() * dpr));
}

QImage TPicShow::Background() const {
    QImage frame = FrameOf(QImage(), DeviceSize());
    frame.setDevicePixelRatio(devicePixelRatioF());
    return frame;
}

// When reading throws, the assignment does not happen and the picture loaded before stays in
// m_next.
void TPicShow::LoadPicture(const QString& file) { m_next = LoadFitted(file, DeviceSize()); }

void TPicShow::SetPicture(const QImage& picture) { m_next = picture; }

void TPicShow::SetStyle(int style) { m_style = std::clamp(style, 0, kTransitionStyles - 1); }

void TPicShow::SetThreaded(bool on) {
    if (!on) WaitForWorker();
    m_threaded = on;
}

void TPicShow::WaitForWorker() { m_work.waitForFinished(); }

void TPicShow::Execute() {
    if (m_next.isNull()) return;
    // Stop leaves the interrupted transition's new frame in m_display, so this transition starts
    // from that finished picture and not from a half-mixed frame.
    if (m_busy) Stop();
    const QSize size = DeviceSize();
    const qreal dpr = devicePixelRatioF();
    const QImage fitted = Fit(m_next, size);
    // The frame on screen is the old picture's frame (cleared or not) unless the size changed.
    if (!m_display.isNull() && m_display.size() == size) {
        m_old = std::move(m_display);
        m_display = QImage();
    } else {
        m_old = FrameOf(Fit(m_shownPicture, size), size);
        m_old.setDevicePixelRatio(dpr);
    }
    m_new = FrameOf(fitted, size);
    m_new.setDevicePixelRatio(dpr);
    m_shownPicture = fitted;
    m_busy = true;
    m_progress = 0;
    // Complete is emitted from within Execute here, before it returns.
    if (size.isEmpty()) {  // nothing to animate on an invisible widget
        Finish(true);
        return;
    }
    if (m_threaded) {
        m_display = m_old;  // progress 0 is the old frame itself; the worker starts with 1
        update();
    } else {
        ShowProgress(0);
    }
    emit ProgressChanged(0);
    if (!m_manual) m_ticker->Start(m_delay);
}

void TPicShow::Stop() {
    if (!m_busy) return;
    WaitForWorker();
    Finish(false);
}

void TPicShow::Clear() {
    if (m_busy) return;
    m_shownPicture = QImage();
    m_display = Background();
    update();
}

void TPicShow::SetProgress(int progress) {
    if (!m_busy) return;
    progress = std::clamp(progress, 0, 100);
    if (progress == m_progress) return;
    m_progress = progress;
    if (progress == 100) {
        Finish(true);
        return;
    }
    ShowProgress(progress);
    emit ProgressChanged(progress);
}

void TPicShow::OnTick() {
    // SetManual leaves the ticker running, so switching it on during a transition is noticed here,
    // at the next tick.
    if (!m_busy || m_manual) {
        m_ticker->Stop();
        return;
    }
    // Capped so that any step ends on exactly 100: with step 15 the sixth tick gives 90 and the
    // seventh gives 100, not 105.
    m_progress = std::min(100, m_progress + m_step);
    if (m_progress == 100) {
        Finish(true);
        return;
    }
    ShowProgress(m_progress);
    emit ProgressChanged(m_progress);
}

void TPicShow::ShowProgress(int progress) {
    // The custom style stays on the GUI thread even when Threaded is on, because its owner draws
    // straight into m_display during the signal.
    if (m_threaded && m_style != kCustomStyle) {
        RequestFrame(progress);
    } else {
        ComposeNow(progress);
    }
}

void TPicShow::ComposeNow(int progress) {
    Prepare(m_display, m_new.size(), devicePixelRatioF());
    // The old picture is laid down again for each frame; otherwise the owner would draw over its
    // own previous frame.
    if (m_style == kCustomStyle) {
        ComposeTransition(1, 0, ConstView(m_old), ConstView(m_new), View(m_display));  // the old
        emit CustomDraw(m_new, m_display, progress);
    } else {
        ComposeTransition(m_style, progress, ConstView(m_old), ConstView(m_new), View(m_display));
    }
    update();
}

void TPicShow::RequestFrame(int progress) {
    // Only the newest request is kept: if 30 and 45 arrive while 15 is being composed, 30 is
    // skipped and FrameReady launches 45.
    m_want = progress;
    if (!m_work.isRunning()) LaunchWorker();
}

void TPicShow::LaunchWorker() {
    const int progress = m_want;
    m_want = -1;
    QImage back = std::move(m_back);
    m_back = QImage();
    Prepare(back, m_new.size(), devicePixelRatioF());
    // The worker holds its own references to both pictures, so a stop on the GUI thread never
    // pulls them away from under it.
    m_work.setFuture(QtConcurrent::run(
        [style = m_style, progress, from = m_old, to = m_new, back = std::move(back)]() mutable {
            ComposeTransition(style, progress, ConstView(from), ConstView(to), View(back));
            return back;
        }));
}

void TPicShow::FrameReady() {
    QImage frame = m_work.result();
    if (!m_busy) {
        m_back = std::move(frame);  // the transition ended meanwhile; keep the buffer
        return;
    }
    // The frame leaving the screen becomes the next spare, so the buffers rotate instead of being
    // allocated for each frame.
    m_back = std::move(m_display);
    m_display = std::move(frame);
    update();
    if (m_want >= 0) LaunchWorker();
}

void TPicShow::Finish(bool signal) {
    m_ticker->Stop();
    m_want = -1;
    // The state is settled before the signals go out, so a slot on Complete may call Execute at
    // once.
    m_busy = false;
    m_progress = 100;
    m_display = m_new;
    m_old = QImage();
    update();
    emit ProgressChanged(100);
    if (signal) emit Complete();
}

void TPicShow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_display.isNull()) {
        p.fillRect(rect(), kPictureBackground);
        return;
    }
    p.drawImage(QRectF(rect()), m_display);
}

void TPicShow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The running frames have the old size, so the transition ends here, without Complete, before
    // the picture is fitted again.
    Stop();
    const QSize size = DeviceSize();
    m_display = FrameOf(Fit(m_shownPicture, size), size);
    m_display.setDevicePixelRatio(devicePixelRatioF());
}

void TPicShow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace photo
