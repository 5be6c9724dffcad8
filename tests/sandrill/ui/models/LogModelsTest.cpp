#include "tests/sandrill/ui/models/LogModelsFixture.h"
#include "sandrill/ui/app/PleaseWait.h"

#include <QLabel>

TEST_F(LogModelsTest, AModelRoundTripsThroughSaveClearAndLoad)
{
    importLog(400, false);
    main->TextWellName->setText("Ash 7, east");
    main->TextLocation->setText("Lot 5, block B");
    main->TextComments->setText("first, line\r\nsecond line µ°");
    main->TextGRClean->setText("15.25");
    main->TextWaterA->setText("0.81");
    main->TextTemp->setText("180");
    main->TextCValue->setText("2.5");
    main->TextTop2->setText("5010");
    main->TextBot2->setText("5050.5");
    main->TextRW2->setText("0.04");
    main->TextTop3->setText("5100");
    main->TextBot3->setText("5120");
    main->HMParaButton->select(14); // density porosity
    main->HMParaButton->select(1);  // Simandoux
    // Unused columns typed as the load fills them (top, then bottom), and a
    // run with the chosen models.
    for (int k = 4; k <= 6; ++k) {
        main->textTop(k)->setText("0");
        main->textBot(k)->setText("");
    }
    main->RunJRWButton->press();
    ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    const State before = State::take(main);

    saveAsNew();
    EXPECT_EQ(ui->messages(), QStringList{Saved});
    EXPECT_EQ(storedName("JRWModel_Ash_7__east"), QStringLiteral("Ash 7, east"));
    EXPECT_EQ(Global_dBase.FailSave, 0);

    // Clear Data and some edits: nothing of them survives the load.
    import->ClearButton_Action();
    main->TextGRClean->setText("99");
    main->TextLocation->setText("elsewhere");
    main->HMParaButton->select(0);
    ASSERT_EQ(las().LASData(LASSlot::CurveCount), 0);

    ui->clearRecords();
    press("LoadModel");
    ASSERT_TRUE(picker() && picker()->isVisible());
    EXPECT_EQ(picker()->mode(), ChooseWells::Mode::Load);
    EXPECT_EQ(picker()->PropList1->cell(1, 2), QStringLiteral("Ash 7, east"));
    confirm({1});
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();

    const State after = State::take(main);
    EXPECT_EQ(after.texts, before.texts);
    EXPECT_EQ(after.numbers, before.numbers);
    for (std::int64_t j = 0; j <= 100; ++j)
        EXPECT_EQ(after.settings(j), before.settings(j)) << "LASData(" << j << ")";
    EXPECT_EQ(after.names, before.names);
    EXPECT_EQ(after.units, before.units);
    ASSERT_EQ(after.log.rows(), before.log.rows());
    EXPECT_EQ(std::memcmp(after.log.data(), before.log.data(),
                          static_cast<std::size_t>(before.log.rows() * before.log.cols()) * sizeof(double)),
              0);
    EXPECT_EQ(after.fields, before.fields);
    EXPECT_EQ(after.results.join('|').toStdString(), before.results.join('|').toStdString());

    // The windows: import table over the loaded log, hidden; plots hidden;
    // radios selected; run and plot buttons visible.
    EXPECT_EQ(import->tableModel()->rowCount(), 400);
    EXPECT_EQ(import->tableModel()->columnCount(), 6);
    EXPECT_EQ(LogTableModel::heading(1), QStringLiteral("1: GR (GAPI)"));
    EXPECT_EQ(import->TextNeut->text(), QStringLiteral("4"));
    EXPECT_FALSE(import->isVisible());
    EXPECT_TRUE(import->NeutronBox->isVisibleTo(import));
    EXPECT_EQ(main->HMParaButton->selectedIndex() >= 0, true);
    EXPECT_EQ(va().LA_PorosityModel, 2);
    EXPECT_EQ(va().LA_SwModel, 2);
    EXPECT_EQ(las().NoSIM, 0);
    EXPECT_EQ(va().MainRun, 1);
    EXPECT_TRUE(main->PlotJRWButton->isVisibleTo(main));
    EXPECT_FALSE(main->PlotPreJRWButton->isVisibleTo(main));
    for (VWindow *w : std::initializer_list<VWindow *>{Windows::existing<LogPlotWindow>(), Windows::existing<JRWPlotWindow>()})
        EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(Global_dBase.changedb, 0);
}

TEST_F(LogModelsTest, ALoadShowsNoPlotWindowThatItHidesAtItsEnd)
{
    importLog(300, false);
    main->TextWellName->setText("Shown");
    saveAsNew();
    ASSERT_EQ(ui->messages(), QStringList{Saved});

    // The program as it starts: the same tools database, no log.
    Windows::closeAll();
    GlobalData::resetAll();
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Varnex app;
    ASSERT_TRUE(FailureGuard::run([&] { app.Event_Open(); }));
    QDir::setCurrent(before);
    main = Windows::ref<VXLogAnalysis>();
    import = Windows::ref<LASImportWindow>();

    const QStringList plotWindows{"LogPlotWindow", "JRWPlotWindow", "PreJRWPlotWindow", "LASImportWindow"};
    struct Case
    {
        const char *what;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"the first load after start-up", [] {}},
        {"with the plot windows open",
         [this] {
             main->PlotLogButton->press();
             main->RunPreJRWButton->press();
             main->PlotJRWButton->press();
             for (VWindow *w : std::initializer_list<VWindow *>{Windows::ref<LogPlotWindow>(),
                                                                 Windows::ref<PreJRWPlotWindow>(),
                                                                 Windows::ref<JRWPlotWindow>()})
                 ASSERT_TRUE(w->isVisible());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        ui->clearRecords();
        ShownWindows trace;
        press("LoadModel");
        confirm({1});
        ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        ASSERT_EQ(las().LASData(LASSlot::RowCount), 300);
        for (const QString &w : plotWindows)
            EXPECT_FALSE(trace.shown.contains(w)) << w.toStdString() << " shown: " << trace.shown.join(',').toStdString();
        for (VWindow *w : std::initializer_list<VWindow *>{Windows::existing<LogPlotWindow>(),
                                                            Windows::existing<JRWPlotWindow>(),
                                                            Windows::existing<PreJRWPlotWindow>(), import})
            EXPECT_TRUE(!w || !w->isVisible());
    }

    // What the engineer opens afterwards shows the loaded model: the results
    // are those a run draws now, the log plots those of the loaded log.
    main->PlotJRWButton->press();
    JRWPlotWindow *results = Windows::existing<JRWPlotWindow>();
    ASSERT_TRUE(results && results->isVisible());
    ASSERT_GT(results->Figure_Data->GraphCount(), 0);
    const std::vector<double> shownDepths = results->Figure_Data->Graph(0)->Trace(0)->y.vec();
    EXPECT_EQ(shownDepths.size(), 300u);
    main->RunJRWButton->press();
    EXPECT_EQ(results->Figure_Data->Graph(0)->Trace(0)->y.vec(), shownDepths);
    main->PlotLogButton->press();
    LogPlotWindow *logPlot = Windows::existing<LogPlotWindow>();
    ASSERT_TRUE(logPlot && logPlot->isVisible());
    EXPECT_GT(logPlot->Figure_Data->GraphCount(), 0);
}

TEST_F(LogModelsTest, PickerModesListsAndSelectionMessages)
{
    // Nothing stored: loading says so, saving offers the new entry only.
    press("LoadModel");
    EXPECT_EQ(ui->messages(),
              QStringList{QStringLiteral("There are no Jorwick Models in the KVZ Tools Database.KVZdb database.")});
    EXPECT_EQ(Global_dBase.changedb, 0);
    EXPECT_EQ(picker(), nullptr);

    importLog(20, false);
    ui->clearRecords();
    main->TextWellName->setText("Well 7\r\n");
    press("SaveModel");
    ChooseWells *p = picker();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("   Select Location to Save"));
    EXPECT_EQ(p->ContinueExport->text(), QStringLiteral("Save to Tools dBase"));
    ASSERT_EQ(p->PropList1->rowCount(), 2);
    EXPECT_EQ(p->PropList1->cell(0, 2), QStringLiteral("Well Name"));
    // The heading shows whole in its narrow column.
    EXPECT_EQ(p->PropList1->cell(0, 1), QStringLiteral("Select"));
    EXPECT_TRUE(cellTextFits(p->PropList1, 0, 1));
    EXPECT_EQ(p->PropList1->cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(p->PropList1->cell(1, 2), QStringLiteral("Empty << Well 7"));
    // No close box: the window manager's close request leaves it open.
    EXPECT_FALSE(windowManagerClose(p));
    EXPECT_TRUE(p->isVisible());
    p->ContinueExport->press();
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Choose an option before continuing"));
    EXPECT_TRUE(p->isVisible());
    confirm({1});
    EXPECT_EQ(storedName("JRWModel_Well_7"), QStringLiteral("Well 7"));
    EXPECT_EQ(main->TextWellName->text(), QStringLiteral("Well 7"));

    // A bare line feed goes too, and only it.
    main->TextWellName->setText("Ash\n");
    press("SaveModel");
    EXPECT_EQ(picker()->PropList1->cell(2, 2), QStringLiteral("Empty << Ash"));
    confirm({1, 2});
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Only one option can be selected"));
    picker()->CancelWellsExport->press();
    EXPECT_FALSE(picker()->isVisible());

    // A picker opened to load keeps loading, whatever is listed or asked
    // meanwhile.
    ui->clearRecords();
    press("LoadModel");
    EXPECT_EQ(picker()->windowTitle(), QStringLiteral("   Select JRW Model to Load"));
    EXPECT_EQ(picker()->PropList1->rowCount(), 2); // no new-entry row
    Global_dBase.changedb = 0;
    Global_dBase.ToolsWellName(1) = QStringLiteral("Other");
    Global_dBase.ModelTable(1) = QStringLiteral("JRWModel_Other");
    main->TextGRClean->setText("77");
    confirm({1});
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    EXPECT_EQ(va().LA_GR0, 0); // the stored value came back
    EXPECT_EQ(storedName("JRWModel_Other"), QStringLiteral("<none>"));

    // Cancel of a load ends the request; showing again clears the ticks.
    press("LoadModel");
    picker()->PropList1->setCellCheck(1, 1, true);
    picker()->CancelWellsExport->press();
    EXPECT_EQ(Global_dBase.changedb, 0);
    press("LoadModel");
    EXPECT_FALSE(picker()->PropList1->cellCheck(1, 1));
}

TEST_F(LogModelsTest, NamesThatShareATableAskFirst)
{
    importLog(20, false);
    main->TextWellName->setText("A 1");
    saveAsNew();
    ASSERT_EQ(storedName("JRWModel_A_1"), QStringLiteral("A 1"));

    // "A-1" strips to the same table: declining writes nothing and says nothing more.
    main->TextWellName->setText("A-1");
    ui->clearRecords();
    ui->queueButton(Interaction::No);
    saveAsNew();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().first().contains(QStringLiteral("\"A 1\"")));
    EXPECT_EQ(storedName("JRWModel_A_1"), QStringLiteral("A 1"));
    EXPECT_EQ(Global_dBase.FailSave, 0);
    EXPECT_EQ(main->TextWellName->text(), QStringLiteral("A-1"));

    // Letter case alone shares a table in SQLite too; confirming replaces it.
    main->TextWellName->setText("a 1");
    ui->clearRecords();
    ui->queueButton(Interaction::Yes);
    saveAsNew();
    EXPECT_EQ(ui->messages().size(), 2);
    EXPECT_EQ(ui->messages().last(), Saved);
    EXPECT_EQ(storedName("JRWModel_A_1"), QStringLiteral("a 1"));
    EXPECT_EQ(ModelTables::list(Global_dBase.VarnexHBQdb.get(), ModelTables::LogPrefix, 1000).tables.size(), 1);

    // Saving over a listed entry takes that entry's well name, unasked.
    main->TextWellName->setText("Z");
    ui->clearRecords();
    press("SaveModel");
    confirm({1});
    EXPECT_EQ(ui->messages(), QStringList{Saved});
    EXPECT_EQ(main->TextWellName->text(), QStringLiteral("a 1"));
}

TEST_F(LogModelsTest, AFailedSaveStepKeepsTheOldModelAndSaysWhy)
{
    importLog(20, false);
    main->TextWellName->setText("W");
    saveAsNew();
    const QByteArray old = ModelTables::read(*Global_dBase.VarnexHBQdb, "JRWModel_W").bytes;
    ASSERT_FALSE(old.isEmpty());
    main->TextGRClean->setText("33");

    using Step = ModelTables::Step;
    const std::pair<Step, QString> cases[] = {
        {Step::Create, "Error: simulated failure"},
        {Step::Insert, "Error: simulated failure"},
        {Step::OpenBlob, "Error writing to Model. Nil Error. This error normally occurs because of the characters (@, "
                         "&, etc) included in the well name. Try simplifying the well name."},
        {Step::WriteBlob, "Error writing to Model. Write Error"},
        {Step::Drop, "Error: simulated failure"},
        {Step::Rename, "Error: simulated failure"},
        {Step::Analyze, "Error: simulated failure"},
        {Step::Commit, "Error: simulated failure"},
    };
    for (const auto &[step, text] : cases) {
        ModelTables::failStepForTests() = [step = step](Step s) { return s == step; };
        ui->clearRecords();
        press("SaveModel");
        confirm({1});
        EXPECT_EQ(ui->messages(),
                  QStringList{text + QStringLiteral("\n\nThe model was not saved; the stored model is unchanged.")});
        EXPECT_EQ(Global_dBase.FailSave, 0);
        EXPECT_EQ(ModelTables::read(*Global_dBase.VarnexHBQdb, "JRWModel_W").bytes, old);
        EXPECT_FALSE(Global_dBase.VarnexHBQdb->inTransaction());
    }
}

TEST_F(LogModelsTest, ASaveSaysItIsWorkingWhileTheRecordIsWritten)
{
    importLog(20, false);
    main->TextWellName->setText("W");
    for (const char *what : {"first save of the well", "the well again"}) {
        SCOPED_TRACE(what);
        // What shows at each step of the database's work.
        QStringList shown;
        ModelTables::failStepForTests() = [&shown](ModelTables::Step) {
            const PleaseWait *notice = Windows::existing<PleaseWait>();
            shown << (notice && notice->isVisible() ? notice->LabelDec1->text() : QStringLiteral("nothing"));
            return false;
        };
        ui->clearRecords();
        press("SaveModel");
        confirm({1});
        ModelTables::failStepForTests() = nullptr;
        EXPECT_EQ(ui->messages().size(), 1);
        EXPECT_TRUE(ui->messages().value(0).startsWith(QLatin1String("Model successfully saved")));
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.filter(QStringLiteral("Saving Model.....")).size(), shown.size()) << shown.join('|').toStdString();
        // Gone once the save has ended.
        const PleaseWait *notice = Windows::existing<PleaseWait>();
        EXPECT_TRUE(!notice || !notice->isVisible());
    }
}

TEST_F(LogModelsTest, DamagedRecordsChangeNothing)
{
    importLog(30, false);
    main->TextWellName->setText("Good");
    saveAsNew();
    const QByteArray good = ModelTables::read(*Global_dBase.VarnexHBQdb, "JRWModel_Good").bytes;
    auto field = [&good](int index, const QByteArray &value) {
        QList<QByteArray> f = good.split(',');
        f[index] = value;
        return f.join(',');
    };
    const std::pair<QByteArray, QString> cases[] = {
        {field(0, "JRW_1"), "JRW 2025 cannot read older JRW models"},
        {good.left(good.size() / 2), "This model cannot be loaded"},
        {field(61, "2.5"), "This model cannot be loaded"},
        {field(64, "1e12"), "This model cannot be loaded"},
        {field(66, "2"), "This model cannot be loaded"}, // neutron assigned
        {field(71, "9"), "This model cannot be loaded"},
        {field(17, "1e400"), "This model cannot be loaded: its record is damaged (field 18 holds \"1e400\", a number "
                             "beyond the range of a double). The current analysis is unchanged."},
    };
    auto &db = *Global_dBase.VarnexHBQdb;
    int i = 0;
    for (const auto &[record, text] : cases) {
        const QString well = QStringLiteral("Bad %1").arg(++i);
        ASSERT_TRUE(ModelTables::save(db, ModelTables::tableName(ModelTables::LogPrefix, well), well, record).ok());
    }
    ASSERT_TRUE(db.execute("CREATE TABLE \"JRWModel_NoBlob\" (ID INTEGER PRIMARY KEY, QMWWellName TEXT, Model TEXT)"));
    ASSERT_TRUE(db.execute("INSERT INTO \"JRWModel_NoBlob\" (ID, QMWWellName) VALUES (2, 'No blob')"));

    main->TextGRClean->setText("44");
    const State before = State::take(main);
    press("LoadModel");
    const QStringList listed = [this] {
        QStringList l;
        for (int r = 1; r < picker()->PropList1->rowCount(); ++r)
            l << picker()->PropList1->cell(r, 2);
        return l;
    }();
    for (int c = 0; c <= static_cast<int>(std::size(cases)); ++c) {
        const QString well = c < static_cast<int>(std::size(cases)) ? QStringLiteral("Bad %1").arg(c + 1)
                                                                    : QStringLiteral("No blob");
        ui->clearRecords();
        press("LoadModel");
        confirm({static_cast<int>(listed.indexOf(well)) + 1});
        ASSERT_EQ(ui->messages().size(), 1) << well.toStdString();
        const QString expected = c < static_cast<int>(std::size(cases)) ? cases[c].second : QStringLiteral("Error loading model");
        EXPECT_TRUE(ui->messages().first().startsWith(expected)) << ui->messages().first().toStdString();
        const State after = State::take(main);
        EXPECT_EQ(after.texts, before.texts) << well.toStdString();
        EXPECT_EQ(after.numbers, before.numbers) << well.toStdString();
        EXPECT_EQ(after.settings, before.settings) << well.toStdString();
        EXPECT_EQ(after.log, before.log) << well.toStdString();
        EXPECT_EQ(after.fields, before.fields) << well.toStdString();
        EXPECT_EQ(Global_dBase.changedb, 0);
    }
}

TEST_F(LogModelsTest, StoredSamplesBeyondTheRangeOfADoubleAreSaidOnce)
{
    importLog(30, false);
    main->TextWellName->setText("Odd samples");
    saveAsNew();
    const QString table = QStringLiteral("JRWModel_Odd_samples");
    QList<QByteArray> f = ModelTables::read(*Global_dBase.VarnexHBQdb, table).bytes.split(',');
    // Six curves: the samples start after the names and units; GR of rows 4
    // and 9, RHOB of row 7.
    const int firstSample = LogModelRecord::HeaderFields + 6 + 6;
    f[firstSample + 3 * 6 + 1] = "1e400";
    f[firstSample + 8 * 6 + 1] = "-1e999";
    f[firstSample + 6 * 6 + 3] = "1e-400";
    ASSERT_TRUE(ModelTables::save(*Global_dBase.VarnexHBQdb, table, "Odd samples", f.join(',')).ok());

    ui->clearRecords();
    press("LoadModel");
    confirm({1});
    EXPECT_EQ(ui->messages().join('|').toStdString(),
              "Some values of the stored log are numbers beyond the range of a double and were read as missing "
              "(-999.25):\n"
              "Column 1 (GR): 2 value(s), the first on row 4: \"1e400\"\n"
              "Column 3 (RHOB): 1 value(s), the first on row 7: \"1e-400\"");
    EXPECT_EQ(las().LASLogData(9, 1), -999.25);
    EXPECT_EQ(las().LASLogData(7, 3), -999.25);
    EXPECT_EQ(main->TextWellName->text(), QStringLiteral("Odd samples"));
}

TEST_F(LogModelsTest, UnitsIntervalsAndPlotRangesOfALoadedModel)
{
    // A short metric model with an interval above the datum and an unused one.
    importLog(12, true, false);
    main->TextTemp->setText("80");
    main->TextTop2->setText("0");
    main->TextBot2->setText("");
    main->TextWellName->setText("Short");
    saveAsNew();
    // Doctor the stored record: interval 1 above the datum, an unused column
    // with a stored bottom.
    auto &db = *Global_dBase.VarnexHBQdb;
    QList<QByteArray> f = ModelTables::read(db, "JRWModel_Short").bytes.split(',');
    f[39 + 3 * 2] = "-20";
    f[40 + 3 * 2] = "5002";
    f[39 + 3 * 3] = "0";
    f[40 + 3 * 3] = "5003";
    ASSERT_TRUE(ModelTables::save(db, "JRWModel_Short", "Short", f.join(',')).ok());

    // Now an oilfield log four times as long, its log plot window open on
    // the deepest rows.
    importLog(2000, false);
    ASSERT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 0);
    LogPlotWindow *plot = Windows::ref<LogPlotWindow>();
    ASSERT_FALSE(plot->isClosed());
    plot->show();
    las().PlotTop = 1500;
    las().PlotBottom = 2000;
    las().PlotTopPre = 1500;
    las().PlotBottomPre = 2000;
    las().PlotTopJRW = 1500;
    las().PlotBottomJRW = 2000;
    va().MainRun = 1;

    ui->clearRecords();
    press("LoadModel");
    confirm({1});
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    EXPECT_EQ(las().LASData(LASSlot::RowCount), 12);
    for (double row : {las().PlotTop, las().PlotBottom, las().PlotTopPre, las().PlotBottomPre, las().PlotTopJRW,
                       las().PlotBottomJRW})
        EXPECT_LE(row, 12);

    // The model's unit system, applied before the fields were refilled.
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 1);
    EXPECT_EQ(main->Popup_Units->currentIndex(), 1);
    EXPECT_EQ(main->LabeKBElevft->text(), QStringLiteral("meter"));
    EXPECT_TRUE(main->LabelTemp->text().endsWith(QStringLiteral("C")));
    EXPECT_EQ(va().LATempF, RwEstimate::temperatureF(80, 1));

    EXPECT_EQ(main->TextTop2->text(), QStringLiteral("-20"));
    EXPECT_EQ(main->TextBot2->text(), QStringLiteral("5002"));
    EXPECT_EQ(main->TextTop3->text(), QStringLiteral("0"));
    EXPECT_EQ(main->TextBot3->text(), QString());
    EXPECT_FALSE(import->NeutronBox->isVisibleTo(import));
    EXPECT_FALSE(main->hmParaMember(15)->isEnabled());
}

TEST_F(LogModelsTest, MoreModelsThanTheListHoldsAreSaidAndNeverOverrun)
{
    importLog(20, false);
    auto &db = *Global_dBase.VarnexHBQdb;
    ASSERT_TRUE(db.begin());
    for (int t = 1; t <= 1000; ++t)
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE \"JRWModel_T%1\" (ID INTEGER PRIMARY KEY, QMWWellName TEXT, "
                                              "Model TEXT); INSERT INTO \"JRWModel_T%1\" (QMWWellName) VALUES ('T%1');")
                                   .arg(t)));
    ASSERT_TRUE(db.commit());

    // A load lists all 1000; a save has room for 999 and the new entry.
    ui->clearRecords();
    press("LoadModel");
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(picker()->PropList1->rowCount(), 1 + 1000);
    EXPECT_EQ(picker()->PropList1->cell(1000, 2), QStringLiteral("T1000"));
    picker()->CancelWellsExport->press();

    main->TextWellName->setText("New");
    press("SaveModel");
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages().first(), QStringLiteral("The KVZ Tools Database.KVZdb database holds 1000 Jorwick Models; "
                                                     "the list shows the first 999 of them."));
    ASSERT_EQ(picker()->PropList1->rowCount(), 1 + 1000);
    EXPECT_EQ(picker()->PropList1->cell(1000, 2), QStringLiteral("Empty << New"));
    confirm({1000});
    EXPECT_EQ(ui->messages().last(), Saved);
    EXPECT_EQ(storedName("JRWModel_New"), QStringLiteral("New"));

    // One more: the load list is full too.
    ui->clearRecords();
    press("LoadModel");
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().first().contains(QStringLiteral("holds 1001 Jorwick Models")));
    EXPECT_EQ(picker()->PropList1->rowCount(), 1 + 1000);
}

TEST_F(LogModelsTest, ALoadedModelsChoicesFollowItsCurvesAsAfterAnImport)
{
    // An NMR porosity curve (column 4 stands in for one) and no neutron:
    // "NMR phi" is enabled and in force.
    importLog(60, false, false);
    import->TextPoro->setText("4");
    import->ContinueButton->press();
    main->HMParaButton->select(18);
    main->RunJRWButton->press();
    ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    saveAsNew();

    // An older model: "N-D Shaley Sand" in force on a log without a neutron curve.
    main->TextWellName->setText("Older");
    va().LA_PorosityModel = 5;
    saveAsNew();
    ASSERT_EQ(ui->messages().size(), 2);

    const auto load = [this](const QString &well) {
        import->ClearButton_Action();
        main->HMParaButton->select(13);
        ui->clearRecords();
        press("LoadModel");
        ChooseWells *p = picker();
        ASSERT_NE(p, nullptr);
        for (int r = 1; r < p->PropList1->rowCount(); ++r) {
            if (p->PropList1->cell(r, 2) == well)
                return confirm({r});
        }
        FAIL() << "no model " << well.toStdString();
    };

    // The pre-analysis started and every window on a few rows: the loaded
    // log starts over on all of its rows.
    main->RunPreJRWButton->press();
    ASSERT_EQ(las().JRWFirstTime, -1);
    las().PlotTop = las().PlotTopPre = las().PlotTopJRW = 20;
    las().PlotBottom = las().PlotBottomPre = las().PlotBottomJRW = 30;

    load(QStringLiteral("MODEL WELL"));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    for (double top : {las().PlotTop, las().PlotTopPre, las().PlotTopJRW})
        EXPECT_EQ(top, 1);
    for (double bottom : {las().PlotBottom, las().PlotBottomPre, las().PlotBottomJRW})
        EXPECT_EQ(bottom, 60);
    EXPECT_EQ(las().JRWFirstTime, 0);
    EXPECT_TRUE(main->hmParaMember(18)->isEnabled());
    EXPECT_TRUE(main->hmParaMember(18)->isChecked());
    EXPECT_EQ(va().LA_PorosityModel, 6);

    // The model the curves do not allow gives way to the first one they do
    // (Sonic), so the load's run computes.
    load(QStringLiteral("Older"));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    EXPECT_FALSE(main->hmParaMember(17)->isEnabled());
    EXPECT_TRUE(main->hmParaMember(13)->isChecked());
    EXPECT_EQ(va().LA_PorosityModel, 1);
    EXPECT_EQ(va().MainRun, 1);
}

TEST_F(LogModelsTest, ALoadedModelsUnitCaptionsFollowItsLog)
{
    // A feet model with the sonic defaults of a per-foot sonic curve.
    importLog(40, false);
    ASSERT_EQ(main->TextSonWater->text(), QStringLiteral("189"));
    main->TextWellName->setText("Feet");
    saveAsNew();

    // Over it a metric log, sonic per metre and density in kg/m3: every
    // caption turns metric.
    importLog(40, true, true, {"US/M", true});
    ASSERT_EQ(main->TextSonWater->text(), QStringLiteral("620"));
    ASSERT_EQ(main->LabelSh9->text(), QStringLiteral("µs/m"));
    ASSERT_EQ(main->Labelrhow->text(), QStringLiteral("kg/m3"));
    ASSERT_EQ(main->LabeKBElevft->text(), QStringLiteral("meter"));

    ui->clearRecords();
    press("LoadModel");
    confirm({1});
    ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    const struct
    {
        const char *field;
        const char *value;
        QLabel *caption;
        QString unit;
    } shown[] = {
        {"TextSonWater", "189", main->LabelSh9, QStringLiteral("µs/ft")},
        {"TextSonMatrix", "55.5", main->LabelSh10, QStringLiteral("µs/ft")},
        {"TextSonShale", "135", main->LabelSh7, QStringLiteral("µs/ft")},
        {"TextrhoWater", "1", main->Labelrhow, QStringLiteral("g/cc")},
        {"TextrhoMatrix", "2.65", main->Labelrhoma, QStringLiteral("g/cc")},
        {"TextKBElev", nullptr, main->LabeKBElevft, QStringLiteral("feet")},
        {"TextTemp", nullptr, main->LabelTemp, QStringLiteral("Interval temperature, ˚F")},
    };
    for (const auto &s : shown) {
        if (s.value) {
            EXPECT_EQ(main->findChild<VTextField *>(QLatin1String(s.field))->text(), QLatin1String(s.value)) << s.field;
        }
        EXPECT_EQ(s.caption->text(), s.unit) << s.field;
    }
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 0);
}

namespace {

// The points the tracks of a window show (-1: no such window open).
qint64 pointsShown(std::initializer_list<Figure *> figures)
{
    qint64 points = 0;
    for (Figure *f : figures)
        for (qint64 g = 0; g < f->GraphCount(); ++g)
            for (qint64 t = 0; t < f->Graph(g)->TraceCount(); ++t)
                points += static_cast<qint64>(f->Graph(g)->Trace(t)->y.vec().size());
    return points;
}

// What the windows show of a log: result cells of the grid filled, points of
// the log plot, pre-analysis and results tracks; and the messages said.
QString shownOfALog(VXLogAnalysis *main, ScriptedInteraction *ui)
{
    int filled = 0;
    PropertyList2 *grid = main->RunLogResultsListbox;
    for (int r = 1; r < grid->rowCount(); ++r)
        for (int c = 1; c < grid->columnCount(); ++c)
            filled += !grid->cell(r, c).isEmpty();
    qint64 log = -1, pre = -1, results = -1;
    if (auto *w = Windows::existing<LogPlotWindow>(); w && !w->isClosed())
        log = pointsShown({w->Figure_Data, w->Figure_Data1, w->Figure_Data2, w->Figure_Data3});
    if (auto *w = Windows::existing<PreJRWPlotWindow>())
        pre = pointsShown({w->Figure_Data, w->Figure_Data1, w->Figure_Data2});
    if (auto *w = Windows::existing<JRWPlotWindow>())
        results = pointsShown({w->Figure_Data, w->Figure_Data1, w->Figure_Data2, w->Figure_Data3, w->Figure_Data4});
    return QStringLiteral("grid cells %1, log plot %2, pre-analysis %3, results %4; messages: %5")
        .arg(filled)
        .arg(log > 0 ? QStringLiteral("points") : QStringLiteral("none"))
        .arg(pre > 0 ? QStringLiteral("points") : QStringLiteral("none"))
        .arg(results > 0 ? QStringLiteral("points") : QStringLiteral("none"))
        .arg(ui->messages().join('|'));
}

} // namespace

TEST_F(LogModelsTest, NothingOfAReplacedLogShowsAfterClearDataOrALoadWithoutALog)
{
    // A model stored with no log loaded, and one with its log.
    main->TextWellName->setText("No log");
    saveAsNew();
    importLog(300, false);
    main->TextWellName->setText("With log");
    main->RunJRWButton->press();
    saveAsNew();

    auto openPlots = [this] {
        main->PlotLogButton->press();
        main->RunPreJRWButton->press();
        main->PlotJRWButton->press();
    };
    struct Case
    {
        const char *what;
        bool plotsOpen; // the analysed log's plot windows shown before
        std::function<void()> replace;
    };
    const Case cases[] = {
        {"a model without a log over an analysed log", false, [&] { pickAndLoad("No log"); }},
        {"a model without a log over an analysed log, its plots shown", true, [&] { pickAndLoad("No log"); }},
        {"Clear Data after a model load", false, [&] { pickAndLoad("With log"); clearData(); }},
        {"Clear Data after a model load, its plots shown", true, [&] { pickAndLoad("With log"); clearData(); }},
        {"Clear Data after an import, its plots shown", true, [&] { clearData(); }},
    };
    const QString nothing = QStringLiteral("grid cells 0, log plot none, pre-analysis none, results none; messages: ");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case from a fresh start on the same tools database.
        restart();
        importLog(300, false);
        main->RunJRWButton->press();
        if (c.plotsOpen)
            openPlots();
        ui->clearRecords();
        c.replace();
        EXPECT_EQ(shownOfALog(main, ui).toStdString(), nothing.toStdString());
        // No log is loaded and no analysis has run; the import table holds no
        // rows of the replaced log.
        EXPECT_EQ(las().LASData(LASSlot::CurveCount), 0);
        EXPECT_EQ(import->tableModel()->rowCount(), 0);
        // Each window the engineer opens now shows as with no log, and no
        // failure is reported where none happened; the two buttons that would
        // compute say in one sentence that no log is loaded.
        const QString noLog = QStringLiteral("No log is loaded: import a log under Load Log Data, assign its curves "
                                             "and press Continue, or load a model saved with its log.");
        const struct
        {
            const char *caption;
            VPushButton *button;
            QString says;
        } buttons[] = {
            {"JRW Plots", main->PlotJRWButton, {}},
            {"Log Plots", main->PlotLogButton, {}},
            {"Pre-JRW", main->RunPreJRWButton, noLog},
            {"Pre-JRW Plots", main->PlotPreJRWButton, {}},
            {"Jorwick", main->RunJRWButton, noLog},
        };
        for (const auto &b : buttons) {
            ui->clearRecords();
            b.button->press();
            EXPECT_EQ(shownOfALog(main, ui).toStdString(), (nothing + b.says).toStdString()) << b.caption;
        }
    }
}

TEST_F(LogModelsTest, ALogImportedAndNotHandedOverIsNotSaved)
{
    // A log read (its curves assigned or not) and left with Cancel has not
    // been handed over: a model of it would pair its samples with the zone,
    // assignments and results of the log before. Save Model says so, as
    // Jorwick and the exports do, before it asks for a database.
    const QString notHandedOver = QStringLiteral(
        "The log imported has not been handed over to the analysis yet: assign its curves under Load Log Data and "
        "press Continue.");
    const struct
    {
        const char *what;
        bool afterA;   // log A analysed first
        bool assigned; // B's curves typed in before Cancel
        const char *rw;
    } cases[] = {
        {"after an analysed log, curves assigned", true, true, "0.045"},
        {"after an analysed log, curves not assigned", true, false, "0.045"},
        {"the first log of a start", false, true, "0.045"},
        {"the whole zone's Rw emptied too", true, true, ""},
    };
    const auto db = Global_dBase.VarnexHBQdb;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Global_dBase.VarnexHBQdb = db;
        restart();
        ui = ScriptedInteraction::installNew();
        if (c.afterA)
            importLog(300, false);
        type(main->TextRW1, QString::fromLatin1(c.rw));
        press("LAS_Analysis");
        ui->queueOpenFile(writeLas(dir.filePath("b.las"), 40, false, 7000));
        import->ImportLASButton->press();
        if (c.assigned)
            typeCurveColumns();
        import->CancelButton->press();
        type(main->TextWellName, QStringLiteral("B"));
        const auto storedBefore = ModelTables::list(db.get(), ModelTables::LogPrefix, 100).found;

        ui->clearRecords();
        press("SaveModel");
        EXPECT_EQ(ui->messages(), QStringList{notHandedOver});
        EXPECT_TRUE(picker() == nullptr || !picker()->isVisible());
        EXPECT_EQ(ModelTables::list(db.get(), ModelTables::LogPrefix, 100).found, storedBefore);

        // No database is asked for either.
        Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(dir.filePath("none yet.KVZdb"));
        ui->clearRecords();
        press("SaveModel");
        EXPECT_EQ(ui->messages(), QStringList{notHandedOver});
        EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
        EXPECT_FALSE(QFile::exists(dir.filePath("none yet.KVZdb")));
    }

    // The picker opened for A and confirmed once B is read and left: the
    // same sentence, and nothing stored.
    Global_dBase.VarnexHBQdb = db;
    restart();
    ui = ScriptedInteraction::installNew();
    importLog(300, false);
    type(main->TextWellName, QStringLiteral("A"));
    press("SaveModel");
    ASSERT_TRUE(picker() && picker()->isVisible());
    press("LAS_Analysis");
    ui->queueOpenFile(writeLas(dir.filePath("b.las"), 40, false, 7000));
    import->ImportLASButton->press();
    import->CancelButton->press();
    const auto storedBefore = ModelTables::list(db.get(), ModelTables::LogPrefix, 100).found;
    ui->clearRecords();
    ASSERT_TRUE(picker() && picker()->isVisible());
    confirm({picker()->PropList1->rowCount() - 1});
    EXPECT_EQ(ui->messages(), QStringList{notHandedOver});
    EXPECT_FALSE(picker()->isVisible());
    EXPECT_EQ(ModelTables::list(db.get(), ModelTables::LogPrefix, 100).found, storedBefore);

    // Handed over with Continue, the same log is saved with its own zone.
    type(main->TextWellName, QStringLiteral("B"));
    press("LAS_Analysis");
    type(main->TextRW1, QStringLiteral("0.045"));
    import->ContinueButton->press();
    ui->clearRecords();
    saveAsNew();
    ASSERT_EQ(ui->messages(), QStringList{Saved});
    restart();
    pickAndLoad(QStringLiteral("B"));
    EXPECT_EQ(main->TextTop1->text(), QStringLiteral("7000"));
    EXPECT_EQ(main->TextBot1->text(), QStringLiteral("7019.5"));
    EXPECT_EQ(main->TextRW1->text(), QStringLiteral("0.045"));
}
