#include "ui/font_families.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QSet>
#include <QStringListModel>

namespace ui {
namespace {

// The family list of a font dialog: the list view whose model holds installed families.
QListView* FamilyListOf(QFontDialog& dialog) {
    const QStringList installed = QFontDatabase::families();
    for (QListView* view : dialog.findChildren<QListView*>()) {
        auto* model = qobject_cast<QStringListModel*>(view->model());
        if (model == nullptr || model->rowCount() == 0) continue;
        if (installed.contains(model->stringList().constFirst())) return view;
    }
    return nullptr;
}

// Replaces the view's list by its families each once and selects again the family that was
// selected (by its plain name). Does nothing when every family is there once already.
void Deduplicate(QListView* view) {
    auto* model = qobject_cast<QStringListModel*>(view->model());
    if (model == nullptr) return;
    const QStringList list = model->stringList();
    const QStringList once = EachFamilyOnce(list);
    if (once.size() == list.size()) return;
    const QString selected = PlainFamily(view->currentIndex().data().toString());
    model->setStringList(once);
    const qsizetype row = once.indexOf(selected);
    if (row >= 0) view->setCurrentIndex(model->index(static_cast<int>(row)));
}

}  // namespace

QString PlainFamily(const QString& family) {
    const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
    if (open > 0 && family.endsWith(QLatin1Char(']'))) return family.left(open);
    return family;
}

QStringList EachFamilyOnce(const QStringList& families) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& family : families) {
        const QString plain = PlainFamily(family);
        if (seen.contains(plain)) continue;
        seen.insert(plain);
        out.append(plain);
    }
    return out;
}

QStringList FontFamilies(bool scalableOnly) {
    QStringList kept;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        if (scalableOnly && !QFontDatabase::isScalable(family)) continue;
        kept.append(family);
    }
    return EachFamilyOnce(kept);
}

void ListEachFamilyOnce(QFontDialog& dialog) {
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QListView* view = FamilyListOf(dialog);
    if (view == nullptr) return;
    Deduplicate(view);
    // The dialog fills the list again when its font or writing system is set, and selects by
    // row in the list it filled: the list is reduced after it has finished.
    QObject::connect(
        view->model(), &QAbstractItemModel::modelReset, view, [view] { Deduplicate(view); },
        Qt::QueuedConnection);
}

}  // namespace ui
