// A saved model reads back as the form showed it when it was saved, whatever
// came before the save: every field the load fills, in every order.
#include "tests/sandrill/ui/models/LogModelsFixture.h"

#include <QTest>

#include <functional>
#include <map>

namespace {

class ModelHoldsTheForm : public LogModelsTest
{
protected:
    // A fresh program with a fresh record of its messages.
    void restartRecording()
    {
        restart();
        ui = ScriptedInteraction::installNew();
    }
    // Every number field a load fills, by name.
    static QStringList numberFields()
    {
        QStringList names = {"TextKBElev",    "TextGRClean",   "TextGRShale",   "TextSPClean",    "TextSPShale",
                             "TextNeuShale",  "TextDenShale",  "TextSonShale",  "TextResShale",   "TextWaterA",
                             "TextWaterM",    "TextWaterN",    "TextSonWater",  "TextSonMatrix",  "TextrhoMatrix",
                             "TextrhoWater",  "TextVshCutoff", "TextSWCutoff",  "TextPoroCutoff", "TextResArea",
                             "TextOilBo",     "TextGasBg",     "TextRo",        "TextNeutronW",   "TextDensityW",
                             "TextNACL",      "TextTemp",      "TextCValue"};
        for (int k = 1; k <= 6; ++k)
            names << QStringLiteral("TextTop%1").arg(k) << QStringLiteral("TextBot%1").arg(k)
                  << QStringLiteral("TextRW%1").arg(k);
        return names;
    }
    static QStringList textFields()
    {
        return {"TextWellName", "TextLocation", "TextFieldName", "TextZone", "TextDate"};
    }
    VTextField *field(const QString &name) const { return main->findChild<VTextField *>(name); }

    // What the form shows: texts as they are, numbers as they read, and the
    // model choices selected.
    std::map<QString, QString> shown() const
    {
        std::map<QString, QString> s;
        for (const QString &n : textFields())
            s[n] = field(n)->text();
        s[QStringLiteral("TextComments")] = main->TextComments->text();
        for (const QString &n : numberFields())
            s[n] = NumberText::str(NumberText::val(field(n)->text()));
        for (int m = 0; m <= 18; ++m)
            if (main->HMParaButton->member(m)->isChecked())
                s[QStringLiteral("HMParaButton %1").arg(m)] = QStringLiteral("selected");
        return s;
    }
};

} // namespace

TEST_F(ModelHoldsTheForm, EveryFieldReadsBackAsTheFormShowedItWhenSaved)
{
    struct Order
    {
        const char *name;
        std::function<void()> reach;
    };
    const Order orders[] = {
        {"before any import", [] {}},
        {"after Clear Data", [&] { importLog(300, false); main->RunJRWButton->press(); clearData(); }},
        {"after Clear Data of a log in kg/m3",
         [&] { importLog(300, true, true, {"US/M", true}); clearData(); }},
        {"after Continue", [&] { importLog(300, false); }},
        {"after Continue of a log in kg/m3", [&] { importLog(300, true, true, {"US/M", true}); }},
    };
    int saved = 0;
    for (const Order &o : orders) {
        SCOPED_TRACE(o.name);
        restartRecording();
        o.reach();
        // Some fields typed as the engineer types them, the rest as shown.
        main->TextLocation->setText(QStringLiteral("Lot 5"));
        QTest::keyClicks(field("TextGRShale"), QStringLiteral("9"));
        QTest::keyClicks(field("TextNeutronW"), QStringLiteral("0.25"));
        field("TextRW3")->setText(QStringLiteral("0.07"));
        const QString well = QStringLiteral("Form %1").arg(++saved);
        main->TextWellName->setText(well);
        const std::map<QString, QString> before = shown();
        ui->clearRecords();
        saveAsNew();
        ASSERT_EQ(ui->messages(), QStringList{Saved});

        // Loaded over another log, analysed, with other values typed.
        restartRecording();
        importLog(200, false);
        main->RunJRWButton->press();
        for (const QString &n : numberFields())
            field(n)->setText(QStringLiteral("3"));
        ui->clearRecords();
        pickAndLoad(well);
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        const std::map<QString, QString> after = shown();
        for (const auto &[name, text] : before) {
            const auto found = after.find(name);
            EXPECT_EQ((found == after.end() ? QStringLiteral("<none>") : found->second).toStdString(),
                      text.toStdString())
                << name.toStdString();
        }
        EXPECT_EQ(after.size(), before.size());
    }
}

TEST_F(ModelHoldsTheForm, ANumberTypedPastTheRangeOfADoubleKeepsTheLastOneInEveryField)
{
    // Typed key by key: each key is an edit, and "1e400" is no number, so
    // every field holds the 1e40 typed on the way, the interval Rw fields too.
    // The whole zone's Rw first: the runs the later keys start go on with its
    // last number, and no message takes the keys typed after it.
    importLog(300, false);
    main->TextTop3->setText(QStringLiteral("5010"));
    main->TextBot3->setText(QStringLiteral("5050"));
    const QStringList names = {"TextRW1", "TextRW3", "TextGRShale", "TextRW2", "TextRW6", "TextTop4", "TextWaterA"};
    for (const QString &n : names) {
        VTextField *f = main->findChild<VTextField *>(n);
        f->setFocus();
        f->selectAll();
        ui->clearRecords();
        QTest::keyClicks(f, QStringLiteral("1e400"));
        ASSERT_EQ(f->text(), QStringLiteral("1e400"));
        EXPECT_TRUE(ui->messages().isEmpty()) << n.toStdString() << ": " << ui->messages().join('|').toStdString();
    }
    main->TextWellName->setText(QStringLiteral("Typed"));
    ui->clearRecords();
    saveAsNew();
    ASSERT_EQ(ui->messages(), QStringList{Saved});
    import->ClearButton_Action();
    pickAndLoad(QStringLiteral("Typed"));
    for (const QString &n : names)
        EXPECT_EQ(main->findChild<VTextField *>(n)->text(), QStringLiteral("1e+40")) << n.toStdString();
}
