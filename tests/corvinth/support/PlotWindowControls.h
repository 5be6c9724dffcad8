#pragma once

#include "corvinth/ui/analysis/PlotWindow.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"

#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace corvinth::fixture {

// The rows of a list whose text column shows bold: a row's own font is drawn
// over the list's, so a row without one shows as the list does.
inline QList<int> boldRows(const QTableWidget *list, int col = 2)
{
    QList<int> rows;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QTableWidgetItem *item = list->item(r, col);
        const QVariant own = item ? item->data(Qt::FontRole) : QVariant();
        const QFont shown = own.isValid() ? qvariant_cast<QFont>(own).resolve(list->font()) : list->font();
        if (shown.bold())
            rows << r;
    }
    return rows;
}

// The analysis window's controls that the well-data handlers use, for tests
// that run before (or without) the window's full form: creates only the
// controls that are missing and then connects the well-data handlers.
inline void ensureWellDataControls(PlotWindow *w)
{
    bool created = false;
    auto field = [&](VTextField *&f, const char *text) {
        if (!f) {
            f = new VTextField(QString::fromLatin1(text), w);
            created = true;
        }
    };
    auto label = [&](QLabel *&l) {
        if (!l) {
            l = new QLabel(w);
            created = true;
        }
    };
    auto list = [&](PropertyList *&l) {
        if (!l) {
            l = new PropertyList(w);
            l->setColumnCount(3);
            created = true;
        }
    };
    auto radios = [&](VRadioSet *&set, int count, int checked) {
        if (!set) {
            set = new VRadioSet(w);
            auto *box = new QWidget(w);
            for (int i = 0; i < count; ++i) {
                auto *b = new QRadioButton(box);
                b->setChecked(i == checked);
                set->add(b);
            }
            created = true;
        }
    };
    auto button = [&](VPushButton *&b) {
        if (!b) {
            b = new VPushButton(w);
            created = true;
        }
    };
    field(w->IntDelay, "0");
    field(w->IntPoro, "0");
    field(w->IntVis, "0");
    field(w->IntCt, "0");
    field(w->IntDist, "0");
    field(w->IntPerm, "0");
    field(w->BaseMonth, "01");
    field(w->BaseDay, "01");
    field(w->BaseYear, "1900");
    field(w->InterMonth, "01");
    field(w->InterDay, "01");
    field(w->InterYear, "1900");
    label(w->Label9);
    label(w->Label10);
    label(w->LabelFileName);
    list(w->PropListWells);
    list(w->PropListWells1);
    list(w->PropListXAxis);
    list(w->PropListYAxis);
    radios(w->SmoothButton, 4, 1);
    radios(w->RadioButtonCent, 2, 0);
    radios(w->RadioButtonDayMon, 2, 1);
    button(w->ChangedbButton);
    button(w->ImportWellData);
    if (created)
        w->connectWellDataHandlers();
}

} // namespace corvinth::fixture
