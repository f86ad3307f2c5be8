#include "photo/windows/dia_show.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unistd.h>

#include <QFile>

#include "photo/windows/caption_text.h"
#include "ui/ansi_qt.h"

namespace photo {
namespace {

// The formats the picture reader knows, by extension (ASCII letters in any case).
bool IsPictureName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string suffix = name.substr(dot + 1);
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const kSuffixes[] = {"bmp", "ico", "emf", "wmf", "jpg", "jpeg"};
    return std::any_of(std::begin(kSuffixes), std::end(kSuffixes),
                       [&](const char* s) { return suffix == s; });
}

QString WithSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

std::string Bytes(const QString& text) { return QFile::encodeName(text).toStdString(); }
QString Shown(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// Runs `step`; when it throws, the timer rule is applied before the error goes on, so that an
// automatic show goes on after a picture that cannot be read.
template <typename Step>
void KeepingTimerRule(TDiaShow& show, Step step) {
    try {
        step();
    } catch (...) {
        show.ZetTimer();
        throw;
    }
}

}  // namespace

TDiaShow::TDiaShow(TDiaView& view, TTicker& timer, std::function<int(int)> random)
    : m_view(view), m_timer(timer), m_random(std::move(random)) {}

std::string& TDiaShow::LaatsteFoto() {
    static std::string name;
    return name;
}

void TDiaShow::Start(const QString& programDir) {
    LeesMap(WithSeparator(programDir) + QStringLiteral("Fotos"));
    KeepingTimerRule(*this, [this] { LaadVolgende(); });
    ZetTimer();
}

bool TDiaShow::LeesMap(const QString& folder) {
    // Normal files only: no folders, no hidden files (a writer's temporary file is hidden). The
    // names are listed by their bytes, so a name that is not valid UTF-8 (written by an older
    // system) is listed and opened as well.
    const std::string folderBytes = Bytes(WithSeparator(folder));
    std::vector<std::string> bytes;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folderBytes.empty() ? "." : folderBytes, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().native();
        if (name.empty() || name[0] == '.' || !IsPictureName(name)) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (::access(it->path().c_str(), R_OK) != 0) continue;
        bytes.push_back(name);
    }
    if (bytes.empty()) {
        m_view.Warn(folder + QStringLiteral("\nKan geen Foto Bestanden vinden"));
        return false;
    }
    // As a sorted list box sorts: without regard to case.
    std::vector<std::pair<QString, std::string>> names;
    for (std::string& b : bytes) names.emplace_back(Shown(b), std::move(b));
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        const int c = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    m_fotoLijst.clear();
    m_fotoBytes.clear();
    for (auto& [shown, b] : names) {
        m_fotoLijst << shown;
        m_fotoBytes.push_back(std::move(b));
    }
    m_fotoMap = WithSeparator(folder);
    m_fotoMapBytes = folderBytes;
    m_drawn.clear();
    return true;
}

int TDiaShow::DrawRandom(const std::string& avoid) {
    const int count = static_cast<int>(m_fotoBytes.size());
    int n = std::clamp(m_random(count), 0, count - 1);
    // Drawn again while it is the picture to avoid; a source of numbers that keeps giving that one
    // (a generator never does) gets the picture after it, rather than a window that hangs.
    for (int tries = 0; count >= 2 && m_fotoBytes[n] == avoid; ++tries) {
        n = tries < 1000 ? std::clamp(m_random(count), 0, count - 1) : (n + 1) % count;
    }
    return n;
}

std::string TDiaShow::VolgendeNa(int nr, int k) {
    const int count = static_cast<int>(m_fotoBytes.size());
    if (count == 0) return {};
    if (!m_view.WillekeurChecked()) return PathAt((nr + 1 + k) % count);
    // Each draw avoids the one before it, as LaadVolgende's draw avoids LaatsteFoto.
    while (static_cast<int>(m_drawn.size()) <= k) {
        m_drawn.push_back(
            DrawRandom(m_drawn.empty() ? LaatsteFoto() : m_fotoBytes[m_drawn.back()]));
    }
    return PathAt(m_drawn[k]);
}

void TDiaShow::LaadVolgende() {
    m_lbFoto = m_currentFilename;
    const int count = static_cast<int>(m_fotoBytes.size());
    if (count == 0) return;
    int n;
    if (m_view.WillekeurChecked()) {
        VolgendeNa(m_fotoNr, 0);
        n = m_drawn.front();
        m_drawn.pop_front();
    } else {
        n = m_fotoNr + 1 >= count ? 0 : m_fotoNr + 1;
        m_drawn.clear();  // drawn against another LaatsteFoto
    }
    LaatsteFoto() = m_fotoBytes[n];
    const std::string path = PathAt(n);
    LoadPast(n, path);
    m_currentFilename = Shown(path);
    m_view.SetRecentNames(m_currentFilename, m_lbFoto);
    LoadComment(path);
    m_fotoNr = n;
}

void TDiaShow::LaadVorige() {
    const int count = static_cast<int>(m_fotoBytes.size());
    if (count == 0) return;
    const int n = m_fotoNr - 1 < 0 ? count - 1 : m_fotoNr - 1;
    const std::string path = PathAt(n);
    LoadPast(n, path);
    m_currentFilename = m_lbFoto;
    m_lbFoto = Shown(path);
    m_view.SetRecentNames(m_currentFilename, m_lbFoto);
    LoadComment(path);
    m_fotoNr = n;
}

void TDiaShow::LoadPast(int n, const std::string& path) {
    try {
        m_view.LoadPicture(path);
        m_unshown = false;
    } catch (...) {
        // A picture that cannot be read is passed: the next command moves on from it instead of
        // trying it again.
        m_fotoNr = n;
        throw;
    }
}

void TDiaShow::LoadComment(const std::string& path) {
    m_jpg.SetFileName(path);
    m_jpg.ReadComment();
}

bool TDiaShow::Busy() const {
    return m_view.Busy() || std::any_of(m_queue.begin(), m_queue.end(), [](const Queued& q) {
               return q.command == TDiaCommand::Complete;
           });
}

void TDiaShow::StopTransition() {
    m_view.StopTransition();
    // A transition that finished while this command waited counts as stopped here: its
    // Complete is handled now instead of later.
    std::erase_if(m_queue, [](const Queued& q) { return q.command == TDiaCommand::Complete; });
}

void TDiaShow::ToonDia() {
    if (m_fotoLijst.isEmpty()) return;
    bool cancelled = false;
    KeepingTimerRule(*this, [this, &cancelled] {
        if (Busy()) {
            StopTransition();
            PicShowComplete();
        }
        if (!m_view.FotoInfoChecked() || !m_infoGewijzigd) return;
        switch (m_view.AskSaveCaption()) {
            case TSaveAnswer::Save:
                try {
                    BewaarInfo();
                } catch (...) {
                    m_unshown = true;  // the picture loaded stays the one the next Page Down shows
                    throw;
                }
                break;
            case TSaveAnswer::Cancel:
                cancelled = true;
                break;
            case TSaveAnswer::Discard:
                break;
        }
    });
    if (cancelled) {
        // The picture on screen and its edited caption stay; the one loaded waits as after a
        // caption that could not be stored.
        m_unshown = true;
        ZetTimer();
        return;
    }
    if (m_view.AutoStyleChecked()) {
        if (m_view.RandomStyleChecked()) {
            m_view.SetStyleValue(1 + std::clamp(m_random(127), 0, 126));
        } else if (m_view.TurnStyleChecked()) {
            const int style = m_view.StyleValue();
            m_view.SetStyleValue(style > 126 ? 1 : style + 1);
        }
    }
    if (m_view.ClearOldImageChecked()) m_view.ClearPicture();
    m_view.Execute();
    m_unshown = false;
    m_shownNr = m_fotoNr;
    if (m_view.FotoInfoChecked()) {
        m_view.SetCaptionText(CaptionFromComment(ui::FromAnsi(m_jpg.Comment())));
        m_infoFotoBytes = m_jpg.FileName();
        m_infoFoto = Shown(m_infoFotoBytes);
        m_infoGewijzigd = false;
    }
    ZetTimer();
}

void TDiaShow::ZetTimer() {
    const bool on = !Busy() && m_view.AutoChecked() && !m_fotoLijst.isEmpty();
    if (on == m_timer.IsActive()) return;
    if (on) {
        m_timer.Start(m_view.ShowPause() * 1000);
    } else {
        m_timer.Stop();
    }
}

void TDiaShow::BewaarInfo() {
    if (!m_infoFotoBytes.empty()) {
        TJPGComment writer;  // the comment of the picture loaded last stays as read
        writer.SetFileName(m_infoFotoBytes);
        writer.SetComment(ui::ToAnsi(CommentFromCaption(m_view.CaptionText())));
        writer.WriteComment();
    }
    m_infoGewijzigd = false;
}

bool TDiaShow::MayClose() {
    if (!m_view.FotoInfoChecked() || !m_infoGewijzigd) return true;
    switch (m_view.AskSaveCaption()) {
        case TSaveAnswer::Save:
            BewaarInfo();
            return true;
        case TSaveAnswer::Discard:
            m_infoGewijzigd = false;
            return true;
        case TSaveAnswer::Cancel:
            break;
    }
    return false;
}

void TDiaShow::NextDia() {
    if (!m_unshown) KeepingTimerRule(*this, [this] { LaadVolgende(); });
    ToonDia();
    ZetTimer();
}

void TDiaShow::PriorDia() {
    if (m_unshown) m_fotoNr = m_shownNr;  // back from the picture on screen
    KeepingTimerRule(*this, [this] { LaadVorige(); });
    ToonDia();
    ZetTimer();
}

void TDiaShow::PicShowComplete() {
    if (m_view.AutoChecked()) KeepingTimerRule(*this, [this] { LaadVolgende(); });
    ZetTimer();
}

void TDiaShow::FolderChosen(const QString& folder) {
    LeesMap(folder);
    ZetTimer();
}

std::vector<std::string> TDiaShow::PicturesFor(TDiaCommand command) {
    std::vector<std::string> paths;
    if (m_fotoBytes.empty()) return paths;
    const int count = static_cast<int>(m_fotoBytes.size());
    const bool completes = Busy() && m_view.AutoChecked();  // ToonDia runs PicShowComplete
    switch (command) {
        case TDiaCommand::Created:
            paths.push_back(VolgendeNa(m_fotoNr, 0));
            break;
        case TDiaCommand::NextDia:
            if (!m_unshown) paths.push_back(VolgendeNa(m_fotoNr, 0));
            if (completes) paths.push_back(VolgendeNa(m_fotoNr, m_unshown ? 0 : 1));
            break;
        case TDiaCommand::PriorDia: {
            const int from = m_unshown ? m_shownNr : m_fotoNr;
            const int n = from - 1 < 0 ? count - 1 : from - 1;
            paths.push_back(PathAt(n));
            if (completes) paths.push_back(VolgendeNa(n, 0));
            break;
        }
        case TDiaCommand::Complete:
            if (m_view.AutoChecked()) paths.push_back(VolgendeNa(m_fotoNr, 0));
            break;
        case TDiaCommand::ToonDia:
        case TDiaCommand::Tick:
            if (completes) paths.push_back(VolgendeNa(m_fotoNr, 0));
            break;
        case TDiaCommand::ZetTimer:
        case TDiaCommand::FolderChosen:
            break;
    }
    return paths;
}

void TDiaShow::Post(TDiaCommand command, const QString& folder) {
    const bool tickWaits = std::any_of(m_queue.begin(), m_queue.end(), [](const Queued& q) {
        return q.command == TDiaCommand::Tick;
    });
    if (command == TDiaCommand::Tick && tickWaits) return;
    m_queue.push_back({command, folder});
    Pump();
}

void TDiaShow::Pump() {
    if (m_pumping) return;  // a command runs (or shows its error box): it goes on after it
    m_pumping = true;
    std::vector<std::string> waiting;
    while (!m_queue.empty()) {
        waiting = PicturesFor(m_queue.front().command);
        if (!std::all_of(waiting.begin(), waiting.end(),
                         [this](const std::string& p) { return m_view.PictureRead(p); })) {
            break;
        }
        waiting.clear();
        const Queued q = m_queue.front();
        m_queue.pop_front();
        try {
            RunNow(q);
        } catch (const std::exception& e) {
            // A step of the automatic show reports without a box; the show goes on.
            const bool automatic = q.command == TDiaCommand::Tick ||
                                   (q.command == TDiaCommand::Complete && m_view.AutoChecked());
            if (automatic) {
                m_view.ShowNotice(QString::fromStdString(e.what()));
            } else {
                m_view.ShowError(QString::fromStdString(e.what()));
            }
        }
    }
    m_pumping = false;
    // The pictures the waiting command needs; when none waits, the one the next Page Down loads,
    // read as soon as the current picture is shown. Any other read is no longer wanted.
    if (waiting.empty()) {
        const std::string ahead = PeekVolgende();
        if (!ahead.empty()) waiting.push_back(ahead);
    }
    m_view.ReadPictures(waiting);
}

void TDiaShow::RunNow(const Queued& q) {
    switch (q.command) {
        case TDiaCommand::Created:
            KeepingTimerRule(*this, [this] { LaadVolgende(); });
            ZetTimer();
            break;
        case TDiaCommand::ToonDia:
        case TDiaCommand::Tick:
            ToonDia();
            break;
        case TDiaCommand::NextDia:
            NextDia();
            break;
        case TDiaCommand::PriorDia:
            PriorDia();
            break;
        case TDiaCommand::Complete:
            PicShowComplete();
            break;
        case TDiaCommand::ZetTimer:
            ZetTimer();
            break;
        case TDiaCommand::FolderChosen:
            FolderChosen(q.folder);
            break;
    }
}

}  // namespace photo
