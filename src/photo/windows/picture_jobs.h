// TPictureJobs: the slide show's pictures read off the window's thread. Each picture is read for
// one box (the size it is shown at); the result (the picture, or the message of why it cannot be
// read) waits on the GUI thread until it is taken. Reads no longer wanted are cancelled.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

namespace photo {

class TPictureJobs : public QObject {
    Q_OBJECT
  public:
    // Reads the picture at a file system path fitted into a box; throws EPictureError (and
    // EPictureCancelled soon after *cancel becomes true).
    using Decoder =
        std::function<QImage(const std::string& path, QSize box, const std::atomic<bool>* cancel)>;
    // Runs a job away from the GUI thread (tests run it when they choose).
    using Runner = std::function<void(std::function<void()> job)>;

    struct Result {
        QImage picture;
        QString error;  // empty when the picture was read
    };

    // Empty `decode`: LoadFittedFile. Empty `run`: one worker thread of the jobs' own.
    explicit TPictureJobs(Decoder decode = {}, Runner run = {}, QObject* parent = nullptr);
    // Cancels every read and waits for the one running.
    ~TPictureJobs() override;

    // Starts reading `path` for `box` unless it is being read or was read already for that box.
    void Want(const std::string& path, QSize box);
    // Cancels the reads and drops the results of every other picture (or box).
    void KeepOnly(const std::vector<std::string>& paths, QSize box);
    // Whether the result for `path` and `box` is there.
    bool Ready(const std::string& path, QSize box) const;
    // The result, no longer kept. REQUIRES: Ready(path, box).
    Result Take(const std::string& path, QSize box);

  signals:
    // A result is there (on the GUI thread).
    void Arrived();

  private:
    struct Job {
        std::string path;
        QSize box;
        std::atomic<bool> cancel{false};
        bool done = false;
        Result result;
    };
    // What a job shares with its owner: whether the owner still lives, and how many jobs are
    // reading now. A job run after the owner is gone does nothing.
    struct Life {
        std::mutex mutex;
        std::condition_variable idle;
        bool alive = true;
        int reading = 0;
    };
    void Finished(const std::shared_ptr<Job>& job);

    Decoder m_decode;
    Runner m_run;
    QThreadPool m_pool;
    std::vector<std::shared_ptr<Job>> m_jobs;  // wanted, in the order asked
    std::shared_ptr<Life> m_life = std::make_shared<Life>();
};

}  // namespace photo
