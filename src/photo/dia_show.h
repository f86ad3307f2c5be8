// TDiaShow: the slide show's logic without any painting: the picture list of a folder, the order
// (name order or random), the show timer, the caption question and storage. The window
// (TDiaForm) implements TDiaView with its controls and its TPicShow; tests use a fake view and a
// ManualTicker.
#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "photo/jpg_comment.h"
#include "photo/ticker.h"

namespace photo {

// What the logic reads from and does to the window.
class TDiaView {
  public:
    virtual ~TDiaView() = default;
    // Check boxes and spin edits.
    virtual bool AutoChecked() const = 0;       // "Show Automatisch"
    virtual bool WillekeurChecked() const = 0;  // "Willekeurige Volgorde"
    virtual int ShowPause() const = 0;          // seconds
    virtual bool AutoStyleChecked() const = 0;
    virtual bool RandomStyleChecked() const = 0;
    virtual bool TurnStyleChecked() const = 0;
    virtual bool ClearOldImageChecked() const = 0;
    virtual bool FotoInfoChecked() const = 0;
    virtual int StyleValue() const = 0;
    virtual void SetStyleValue(int style) = 0;  // as if the user set it (the style follows)
    // The transition component. LoadPicture throws when the picture cannot be read.
    virtual void LoadPicture(const QString& file) = 0;
    virtual void Execute() = 0;
    virtual void StopTransition() = 0;
    virtual void ClearPicture() = 0;
    virtual bool Busy() const = 0;
    // The caption field; setting it counts as a change of its text.
    virtual QString CaptionText() const = 0;
    virtual void SetCaptionText(const QString& text) = 0;
    // "Gegevens Bewaren": true for Yes.
    virtual bool AskSaveCaption() = 0;
    virtual void Warn(const QString& text) = 0;
    // The hidden panels that keep the names of recently loaded pictures.
    virtual void SetRecentNames(const QString& current, const QString& before) {
        (void)current, (void)before;
    }
};

class TDiaShow {
  public:
    // `random(n)`: a number from 0 to n - 1.
    TDiaShow(TDiaView& view, TTicker& timer, std::function<int(int)> random);

    // The end of creation: reads `programDir`/Fotos, loads the next picture, sets the timer.
    void Start(const QString& programDir);

    // Reads the picture folder `folder`: false (with the warning) when it has no pictures, and
    // then the list and folder stay as they were.
    bool LeesMap(const QString& folder);
    void LaadVolgende();
    void LaadVorige();
    void ToonDia();
    void ZetTimer();
    void BewaarInfo();

    // Handlers of the window's events.
    void NextDia();          // Page Down: LaadVolgende, ToonDia, ZetTimer
    void PriorDia();         // Page Up: LaadVorige, ToonDia, ZetTimer
    void PicShowComplete();  // a transition finished
    void FolderChosen(const QString& folder);
    void CaptionChanged() { m_infoGewijzigd = true; }

    // The picture LaadVolgende will load next (for reading it ahead), empty when none. In random
    // order the choice is drawn now and kept for LaadVolgende.
    QString PeekVolgende();

    const QStringList& FotoLijst() const { return m_fotoLijst; }
    const QString& FotoMap() const { return m_fotoMap; }
    int FotoNr() const { return m_fotoNr; }
    bool InfoGewijzigd() const { return m_infoGewijzigd; }
    const QString& InfoFoto() const { return m_infoFoto; }
    const QString& CurrentFilename() const { return m_currentFilename; }
    const QString& LbFoto() const { return m_lbFoto; }
    const TJPGComment& JpgCommentaar() const { return m_jpg; }
    // The name LaadVolgende loaded last; one per program.
    static QString& LaatsteFoto();

  private:
    void LoadPast(int n, const QString& path);
    void LoadComment(const QString& file);
    int DrawRandom();

    TDiaView& m_view;
    TTicker& m_timer;
    std::function<int(int)> m_random;
    TJPGComment m_jpg;
    QStringList m_fotoLijst;
    QString m_fotoMap;
    int m_fotoNr = 0;
    bool m_infoGewijzigd = false;
    QString m_infoFoto;
    QString m_currentFilename;
    QString m_lbFoto;
    std::optional<int> m_drawn;  // random choice drawn ahead for the next LaadVolgende
};

}  // namespace photo
