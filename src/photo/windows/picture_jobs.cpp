/*
 * Reads pictures in the background while the job list and each job's `done` flag stay with the GUI
 * thread and need no lock. Want lists a job and hands it to the runner; the worker decodes it,
 * stores the result in the job and posts Finished back, which marks the job done and emits Arrived
 * so that Take can hand the result out. The mutex in m_life guards only the owner's lifetime and
 * the count of running jobs.
 */
#include "photo/windows/picture_jobs.h"

#include <algorithm>

#include "photo/picture/picture_loader.h"

namespace photo {

TPictureJobs::TPictureJobs(Decoder decode, Runner run, QObject* parent)
    : QObject(parent), m_decode(std::move(decode)), m_run(std::move(run)) {
    if (!m_decode) {
        m_decode = [](const std::string& path, QSize box, const std::atomic<bool>* cancel) {
            return LoadFittedFile(path, box, cancel);
        };
    }
    if (!m_run) {
        // One picture at a time: the one wanted first is read first, and a read ahead never
        // takes a second core from the window.
        m_pool.setMaxThreadCount(1);
        m_run = [this](std::function<void()> job) { m_pool.start(std::move(job)); };
    }
}

TPictureJobs::~TPictureJobs() {
    for (const auto& job : m_jobs) job->cancel = true;
    std::unique_lock lock(m_life->mutex);
    // Under this lock a job has either counted itself in `reading`, and is waited for, or will
    // find `alive` false and return without touching the owner.
    m_life->alive = false;
    m_life->idle.wait(lock, [this] { return m_life->reading == 0; });
}

void TPictureJobs::Want(const std::string& path, QSize box) {
    const auto same = [&](const std::shared_ptr<Job>& j) {
        return j->path == path && j->box == box;
    };
    if (std::any_of(m_jobs.begin(), m_jobs.end(), same)) return;
    auto job = std::make_shared<Job>();
    job->path = path;
    job->box = box;
    m_jobs.push_back(job);
    // The job holds its own reference to m_life because the runner may start it after `this` is
    // gone.
    m_run([this, job, life = m_life] {
        {
            const std::lock_guard lock(life->mutex);
            if (!life->alive) return;
            ++life->reading;
        }
        Result result;
        if (!job->cancel) {  // a job cancelled before it began is dropped unread
            try {
                result.picture = m_decode(job->path, job->box, &job->cancel);
            } catch (const std::exception& e) {
                result.error = QString::fromStdString(e.what());
                if (result.error.isEmpty()) result.error = QStringLiteral("?");
            }
        }
        job->result = std::move(result);
        // Posted before `reading` is lowered: until then the destructor waits, so `this` is still
        // valid here.
        QMetaObject::invokeMethod(
            this, [this, job] { Finished(job); }, Qt::QueuedConnection);
        const std::lock_guard lock(life->mutex);
        --life->reading;
        life->idle.notify_all();
    });
}

void TPictureJobs::KeepOnly(const std::vector<std::string>& paths, QSize box) {
    std::erase_if(m_jobs, [&](const std::shared_ptr<Job>& job) {
        const bool keep =
            job->box == box && std::find(paths.begin(), paths.end(), job->path) != paths.end();
        // The runner's copy of the pointer keeps an erased job alive, so the worker can still
        // write its result.
        if (!keep) job->cancel = true;
        return !keep;
    });
}

bool TPictureJobs::Ready(const std::string& path, QSize box) const {
    return std::any_of(m_jobs.begin(), m_jobs.end(), [&](const std::shared_ptr<Job>& j) {
        return j->done && j->path == path && j->box == box;
    });
}

TPictureJobs::Result TPictureJobs::Take(const std::string& path, QSize box) {
    const auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const std::shared_ptr<Job>& j) {
        return j->done && j->path == path && j->box == box;
    });
    if (it == m_jobs.end()) return {QImage(), QString()};
    Result result = std::move((*it)->result);
    m_jobs.erase(it);
    return result;
}

void TPictureJobs::Finished(const std::shared_ptr<Job>& job) {
    // A job cancelled meanwhile is no longer listed; its result is dropped with it.
    if (std::find(m_jobs.begin(), m_jobs.end(), job) == m_jobs.end()) return;
    job->done = true;
    emit Arrived();
}

}  // namespace photo
