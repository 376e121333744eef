// The names of program files, against the real engine: a program is opened,
// saved and run by the name the user chose, letter case included, so twins
// (A.tsp beside a.tsp) each stay themselves. Every program file that can be
// read opens; a name or a stored line is refused only where a reader of the
// system would take it for something else: the engine handed a program's
// name, the first line a save writes, the link lines of a called program,
// the lines of a program run as it is stored.
#include "program_names_fixture.h"

namespace tarsel {
namespace {

using namespace testing;  // NOLINT: the fixture's helpers and texts

// A.tsp and a.tsp in one folder, with different steps: each opens, saves and
// runs as itself, and the same file reached by another name is the one
// already open.
TEST_F(ProgramNamesTest, TwinsDifferingInLetterCaseAreOpenedSavedAndRunEachAsItself) {
  const std::string upper = ProgramText("progs/A.tsp", {"@Initialize.MI", "@Rotate.MI"});
  const std::string lower = ProgramText("progs/a.tsp", {"@Initialize.MI", "@Initialize.MI"});
  Write("progs/A.tsp", upper);
  Write("progs/a.tsp", lower);
  stdfs::create_directory_symlink(root_ + "/progs", root_ + "/proglink");
  stdfs::create_hard_link(root_ + "/progs/A.tsp", root_ + "/progs/hard.tsp");

  ChooseToOpen("progs/a.tsp");
  ChooseToOpen("progs/A.tsp");
  const int low = SlotOf("progs/a.tsp");
  const int up = SlotOf("progs/A.tsp");
  ASSERT_NE(low, 0);
  ASSERT_NE(up, 0);
  EXPECT_EQ(Items(low), (Strings{"Start", "Initialize", "Initialize"}));
  EXPECT_EQ(Items(up), (Strings{"Start", "Initialize", "Rotate"}));
  EXPECT_EQ(Window(up).caption, "A");
  EXPECT_EQ(Core().OpenProgramCount, 2);

  for (const char* other : {"proglink/A.tsp", "proglink/a.tsp", "progs/hard.tsp"}) {
    SCOPED_TRACE(other);
    ChooseToOpen(other, "This program has already been opened.");
    EXPECT_EQ(Core().OpenProgramCount, 2);
  }

  // Ctrl+S writes A.tsp only.
  Window(up).AddItem("Couple", kMicroInstructionIcon);
  Core().ProgramChanged(up) = kTrue;
  ASSERT_EQ(SaveProgram(up), 0);
  const std::string saved =
      ProgramText("progs/A.tsp", {"@Initialize.MI", "@Rotate.MI", "@Couple.MI"});
  EXPECT_EQ(Text("progs/A.tsp"), saved);
  EXPECT_EQ(Text("progs/a.tsp"), lower);

  // The engine is handed each one's own name, and its values are that
  // program's: Rotate turns qubit 1, a second Initialize leaves it as it is.
  RunProgram(up, kRunMode);
  EXPECT_EQ(Window(up).header, "Program has finished");
  ExpectEngineGiven("A.tsp");
  EXPECT_GT(std::abs(Core().HistoryZ(3, 1) - Core().HistoryZ(2, 1)), 0.01);

  RunProgram(low, kRunMode);
  EXPECT_EQ(Window(low).header, "Program has finished");
  ExpectEngineGiven("a.tsp");
  EXPECT_EQ(Core().HistoryZ(3, 1), Core().HistoryZ(2, 1));
  EXPECT_EQ(Core().QubitZ(low, 1), Core().HistoryZ(2, 1));

  EXPECT_EQ(Text("progs/A.tsp"), saved);
  EXPECT_EQ(Text("progs/a.tsp"), lower);
}

// A new program started while twin.tsp is open asks for its name: Twin.tsp
// is another file, so it may be chosen, and from then on the program is
// saved and run as Twin.tsp.
TEST_F(ProgramNamesTest, ANewProgramSavedAsATwinKeepsTheSpellingChosen) {
  const std::string lower = ProgramText("progs/twin.tsp", {"@Initialize.MI"});
  Write("progs/twin.tsp", lower);
  Write("progs/Twin.tsp", ProgramText("progs/Twin.tsp", {"@Couple.MI"}));
  ChooseToOpen("progs/twin.tsp");
  ASSERT_EQ(SlotOf("progs/twin.tsp"), 1);

  NewProgram();
  Window(2).AddItem("Initialize", kMicroInstructionIcon);
  Window(2).AddItem("Rotate", kMicroInstructionIcon);
  driver_.ExpectFileDialog(true, "Save program as", root_ + "/progs/Twin.tsp");
  RunProgram(2, kRunMode);
  EXPECT_EQ(Core().ProgramFiles(2), "progs/Twin.tsp");
  EXPECT_EQ(Window(2).caption, "Twin");
  EXPECT_EQ(Text("progs/Twin.tsp"), ProgramText("New", {"@Initialize.MI", "@Rotate.MI"}));
  EXPECT_EQ(Text("progs/twin.tsp"), lower);
  EXPECT_EQ(Window(2).header, "Program has finished");
  ExpectEngineGiven("Twin.tsp");

  Window(2).AddItem("Couple", kMicroInstructionIcon);
  Core().ProgramChanged(2) = kTrue;
  ASSERT_EQ(SaveProgram(2), 0);
  EXPECT_EQ(Text("progs/Twin.tsp"),
            ProgramText("progs/Twin.tsp", {"@Initialize.MI", "@Rotate.MI", "@Couple.MI"}));
  EXPECT_EQ(Text("progs/twin.tsp"), lower);
}

// With a list window and program windows opened by the program-call entries.

// Every program file that can be read opens, whatever its name. Save as
// refuses exactly a name the program could not run under: one the engine,
// handed it, would take for another, or one whose first line, which every
// save writes, a reader would take for a step, a setting or two lines. The
// dialog then asks again; nothing is written or made. Any other name is
// saved.
TEST_F(RefusedProgramNamesTest, EveryProgramOpensAndSaveAsRefusesOnlyANameItCouldNotRunUnder) {
  const std::string longer = "abcdefghijabcdefghijabcdefghij_long.tsp";
  const RefusedName cases[] = {
      {"line\nbreak.tsp",
       WindowReads("!Quantum program saved/line\\nbreak.tsp", "more than one line")},
      {"cr\rhere.tsp", WindowReads("!Quantum program saved/cr\\rhere.tsp", "more than one line")},
      {"me@b.tsp", EngineReads("!Quantum program saved/me@b.tsp", TheFile("b.tsp"))},
      {"TIME STEP.tsp",
       EngineReads("!Quantum program saved/TIME STEP.tsp", "the setting TIME STEP")},
      {"p.tsp ",
       "The simulation engine drops the blanks at the end of the file name, and would look for "
       "\"p.tsp\" instead."},
      {longer,
       "The simulation engine is handed the first 32 characters of the file name, and would look "
       "for \"abcdefghijabcdefghijabcdefghij_l\" instead."},
      {"tab\there.tsp", ""},
      {"bang!.tsp", ""},
      {"hash#.tsp", ""},
      {"#first.tsp", ""},
      {" lead.tsp", ""}};
  stdfs::create_directories(root_ + "/saved");
  NewProgram();  // slot 1, never saved
  Window(1).AddItem("Rotate", kMicroInstructionIcon);

  for (const auto& c : cases) {
    const std::string& name = c.name;
    SCOPED_TRACE(Printable(name));
    Write("progs/" + name, ProgramText("New", {"@Initialize.MI"}));
    ChooseToOpen("progs/" + name);
    const int opened = SlotOf("progs/" + name);
    ASSERT_NE(opened, 0);
    EXPECT_EQ(Items(opened), (Strings{"Start", "Initialize"}));
    Core().ProgramFiles(opened).clear();
    Core().OpenProgramCount -= 1;

    const std::string path = root_ + "/saved/" + name;
    driver_.ExpectFileDialog(true, "Save program as", path);
    if (!c.why.empty()) {
      driver_.ExpectMessage("Unable to save " + path + "\r" + c.why + kSaveUnderARunnableName,
                            MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
      driver_.ExpectFileDialog(true, "Save program as", "");
    }
    EXPECT_EQ(SaveProgram(1), c.why.empty() ? 0 : 1);
    EXPECT_EQ(Exists("saved/" + name), c.why.empty());
    if (c.why.empty()) {
      EXPECT_EQ(Text("saved/" + name), ProgramText("New", {"@Rotate.MI"}));
    }
    Core().ProgramFiles(1) = "New";
    EXPECT_EQ(driver_.Pending(), 0u);
  }
  // The file layer reads a "\\" as a separator: this name reaches no file.
  Write("progs/a\\b.tsp", ProgramText("New", {"@Initialize.MI"}));
  ChooseToOpen("progs/a\\b.tsp",
               "Unable to open " + root_ + "/progs/a\\b.tsp\r" + kNotPlain +
                   "\rRename the file so that its name holds no \"\\\", and open it again.",
               MsgIcon::Exclamation);
  EXPECT_EQ(SlotOf("progs/a\\b.tsp"), 0);
  EXPECT_EQ(calls_.Count(), 0);
}

// The path of a called program goes whole into the entry's link file and the
// run link, whose line the engine cuts at its first "!" or "#" (the path is
// absolute, so neither is its first character) and after 128 characters:
// Add Quantum Program makes no
// such entry, and a run of a set holding one (from a link file of the set)
// is refused naming it and how to mend it, before anything of the program's
// folder is touched: the run writes a link for every entry.
TEST_F(RefusedProgramNamesTest, AProgramWhosePathALinkLineWouldNotGiveBackIsNeitherAddedNorCalled) {
  const std::string deep = "deep/" + std::string(130 - root_.size(), 'd') + "/x.tsp";
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {"progs/bang!.tsp",
       EngineReads("@" + root_ + "/progs/bang!.tsp", TheFile(root_ + "/progs/bang"))},
      {"odd#dir/y.tsp", EngineReads("@" + root_ + "/odd#dir/y.tsp", TheFile(root_ + "/odd"))},
      {deep, EngineReads("@" + root_ + "/" + deep, TheFile((root_ + "/" + deep).substr(0, 128)))}};
  for (const auto& c : cases)
    Write(c.path, ProgramText("New", {"@Initialize.MI"}));
  const int p = OpenProgram("run.tsp", {"@Initialize.MI"});
  ASSERT_NE(p, 0);
  Write("progs/Old.MI", "left from the last run");
  RefreshMIList();
  const Strings listed = list_.Texts();
  const Files before = AllFiles();

  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string called = root_ + "/" + c.path;
    driver_.ExpectFileDialog(false, "Add Quantum Program", called);
    driver_.ExpectMessage(
        "The program " + called + " cannot be called by a step.\r" + c.why + kMoveAndAddAgain,
        MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    AddProgramCallMI();
    EXPECT_EQ(list_.Texts(), listed);

    const int k = AddCallEntry(c.path);
    driver_.ExpectMessage("The program " + called + " called by the step call cannot be called.\r" +
                              c.why + "\rDelete the entry call (Delete MI)." + kNotStarted,
                          MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(calls_.Count(), 0);
    EXPECT_EQ(Core().RunningProgram, -1);
    EXPECT_EQ(Window(p).header, "Program ready");
    EXPECT_EQ(AllFiles(), before);
    Core().MITable(k).Used = kFalse;
    RefreshMIList();
  }
}

// An entry typed with "!" or "#" inside its name would be cut there by every
// program step that names it, one with a blank at an end would lose it, and
// the engine reads 128 characters of a step's name: refused before anything
// is written. A "!" or "#" that begins the name is no cut.
TEST_F(RefusedProgramNamesTest, AnEntryNameAStepWouldNotGiveBackWholeIsNotStored) {
  const Files before = AllFiles();
  const std::string longest = std::string(126, 'w') + ".mi";
  const RefusedName cases[] = {
      {"a!b", EngineReads("@a!b", TheFile("a"))},
      {"x#y.mi", EngineReads("@x#y.mi", TheFile("x"))},
      {"walk!.mi", EngineReads("@walk!.mi", TheFile("walk"))},
      {"Call#.MP", EngineReads("@Call#.MP", TheFile("Call"))},
      {" X90.mi", WindowReads("@ X90.mi", TheFile("X90.mi"))},
      {"X90.mi ", EngineReads("@X90.mi ", TheFile("X90.mi"))},
      {"walk ", EngineReads("@walk ", TheFile("walk"))},
      {longest, EngineReads("@" + longest, TheFile(longest.substr(0, 128)))},
      {"!x.mi", ""},
      {"#.MI", ""}};
  for (const auto& c : cases) {
    const std::string& name = c.name;
    SCOPED_TRACE(name);
    const int k = AllocateMI();
    ASSERT_NE(k, 0);
    Core().MITable(k).Name = name;
    if (c.why.empty()) {
      EXPECT_EQ(CommitMIName(k), kCommitStored);
      EXPECT_TRUE(stdfs::remove(Core().MISetDir + name));
    } else {
      driver_.ExpectMessage(kNoStep + c.why + kGiveAnotherName, MsgIcon::Exclamation,
                            MsgButtons::OkOnly, MsgResult::Ok);
      EXPECT_EQ(CommitMIName(k), kCommitNameRefused);
      EXPECT_EQ(Core().MITable(k).Name, name);
    }
    Core().MITable(k).Used = kFalse;
  }
  EXPECT_EQ(AllFiles(), before);
}

std::string TooLong(const std::string& name) {
  return "The file name of the quantum program " + name +
         " is longer than 32 characters.\r"
         "The simulation engine reads only the first 32 characters of it, and would run another "
         "file or none.\r"
         "Save the program under a name of at most 32 characters (Tools > Save program as).\r"
         "The quantum program is not started.";
}

// The engine is handed the first 32 characters of the program's file name.
// A longer name is refused at Start, while a program of its first 32
// characters lies beside it (which the engine would run instead): a named
// program, changed since its save, before its save; an unnamed one is not
// given such a name by the save that names it. Nothing is written or
// deleted, and the engine is not called. A name of exactly 32 characters
// runs as itself.
TEST_F(ProgramNamesTest, AStartOfAProgramWhoseNameTheEngineWouldCutTouchesNothing) {
  const struct {
    const char* name;
    bool runs;
  } cases[] = {{"abcdefghijabcdefghijabcdefghij_long.tsp", false},
               {"abcdefghijabcdefghijabcdefghi.tsp", false},  // 33
               {"abcdefghijabcdefghijabcdefgh.tsp", true}};   // 32
  const Strings steps = {"@Initialize.MI", "@Rotate.MI"};
  for (const auto& c : cases) {
    const std::string name = c.name;
    SCOPED_TRACE(name);
    const std::string namesake = name.substr(0, 32);
    for (const char* dir : {"named/", "unnamed/"}) {
      if (!c.runs)
        Write(dir + namesake, ProgramText("namesake", steps));
      Write(std::string(dir) + "Old.MI", "left from another set");
      Write(std::string(dir) + "Old.mp", "@elsewhere.tsp");
    }
    Write("named/" + name, ProgramText("named/" + name, steps));

    // A named program, changed since its last save.
    ChooseToOpen("named/" + name);
    const int named = SlotOf("named/" + name);
    ASSERT_NE(named, 0);
    Window(named).AddItem("Couple", kMicroInstructionIcon);
    Core().ProgramChanged(named) = kTrue;
    Files before = AllFiles();
    if (!c.runs) {
      driver_.ExpectMessage(TooLong(name), MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    }
    RunProgram(named, kRunMode);
    if (c.runs) {
      EXPECT_EQ(Window(named).header, "Program has finished");
      ExpectEngineGiven(name);
      EXPECT_FALSE(Exists("named/Old.MI"));
    } else {
      EXPECT_EQ(AllFiles(), before);
      EXPECT_EQ(Core().ProgramChanged(named), kTrue);
      EXPECT_EQ(Window(named).header, "Program ready");
      EXPECT_EQ(Window(named).Marked(), 0);
    }

    // An unnamed program, named at its Start.
    NewProgram();
    const int unnamed = SlotOf("New");
    ASSERT_NE(unnamed, 0);
    for (const std::string& step : steps)
      AddProgramLine(step, unnamed);
    before = AllFiles();
    const std::string chosen = root_ + "/unnamed/" + name;
    driver_.ExpectFileDialog(true, "Save program as", chosen);
    if (!c.runs) {
      driver_.ExpectMessage("Unable to save " + chosen +
                                "\rThe simulation engine is handed the first 32 characters of "
                                "the file name, and would look for \"" +
                                namesake + "\" instead." + kSaveUnderARunnableName,
                            MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
      driver_.ExpectFileDialog(true, "Save program as", "");
    }
    RunProgram(unnamed, kRunMode);
    if (c.runs) {
      EXPECT_EQ(Core().ProgramFiles(unnamed), "unnamed/" + name);
      EXPECT_EQ(Text("unnamed/" + name), ProgramText("New", steps));
      EXPECT_EQ(Window(unnamed).header, "Program has finished");
      ExpectEngineGiven(name);
    } else {
      EXPECT_EQ(Core().ProgramFiles(unnamed), "New");
      EXPECT_EQ(AllFiles(), before);
      EXPECT_EQ(Window(unnamed).Marked(), 0);
      Core().ProgramFiles(unnamed).clear();
      Core().OpenProgramCount -= 1;
    }
    EXPECT_EQ(Core().RunningProgram, -1);
    if (!c.runs) {
      EXPECT_TRUE(names_.Take().empty());
    }
  }
}

// A program named so that the engine would run another one in its place
// ("p.tsp " runs p.tsp) or read the first line a save writes as a step or a
// setting (me@b.tsp, TIME STEP) opens, but is not saved under that name, nor
// added as a called program while its stored first line says so, and a
// changed one is refused at Start before anything is written or deleted:
// Start would save it first. The namesake is never run in its place.
TEST_F(RefusedProgramNamesTest, AProgramTheEngineWouldTakeForAnotherOpensButNeverRunsSo) {
  const Strings steps = {"@Initialize.MI", "@Rotate.MI"};
  Write("progs/p.tsp", ProgramText("progs/p.tsp", {"@Couple.MI"}));
  Write("progs/b.tsp", ProgramText("progs/b.tsp", {"@Couple.MI"}));
  Write("progs/Old.MI", "left from the last run");
  const auto header = [](const std::string& name) { return "!Quantum program " + name; };
  const struct {
    std::string name;
    std::string why;         // at Save as and Start
    std::string not_called;  // at Add Quantum Program, with its way out
  } cases[] = {
      {"progs/p.tsp ",
       "The simulation engine drops the blanks at the end of the file name, and would look for "
       "\"p.tsp\" instead.",
       "The opening of the MI set would read the line \"@progs/p.tsp \" as " +
           TheFile("progs/p.tsp") + "." + kMoveAndAddAgain},
      {"progs/me@b.tsp", EngineReads(header("progs/me@b.tsp"), TheFile("b.tsp")),
       StoredLineRead(1, header("progs/me@b.tsp"), TheFile("b.tsp")) + kSaveAsAndAddThat},
      {"at@home/run.tsp", EngineReads(header("at@home/run.tsp"), TheFile("home/run.tsp")),
       StoredLineRead(1, header("at@home/run.tsp"), TheFile("home/run.tsp")) + kSaveAsAndAddThat},
      {"progs/TIME STEP.tsp", EngineReads(header("progs/TIME STEP.tsp"), "the setting TIME STEP"),
       StoredLineRead(1, header("progs/TIME STEP.tsp"), "the setting TIME STEP") +
           kSaveAsAndAddThat}};
  for (const auto& c : cases)
    Write(c.name, ProgramText(c.name, steps));
  RefreshMIList();
  const Strings listed = list_.Texts();

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = root_ + "/" + c.name;
    ChooseToOpen(c.name);
    const int p = SlotOf(c.name);
    ASSERT_NE(p, 0);
    EXPECT_EQ(Items(p), (Strings{"Start", "Initialize", "Rotate"}));
    const Files before = AllFiles();

    driver_.ExpectFileDialog(false, "Add Quantum Program", path);
    driver_.ExpectMessage("The program " + path + " cannot be called by a step.\r" + c.not_called,
                          MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    AddProgramCallMI();
    EXPECT_EQ(list_.Texts(), listed);

    NewProgram();
    const int unnamed = SlotOf("New");
    ASSERT_NE(unnamed, 0);
    for (const std::string& step : steps)
      AddProgramLine(step, unnamed);
    driver_.ExpectFileDialog(true, "Save program as", path);
    driver_.ExpectMessage("Unable to save " + path + "\r" + c.why + kSaveUnderARunnableName,
                          MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    driver_.ExpectFileDialog(true, "Save program as", "");
    EXPECT_EQ(SaveProgram(unnamed), 1);

    Window(p).AddItem("Couple", kMicroInstructionIcon);
    Core().ProgramChanged(p) = kTrue;
    driver_.ExpectMessage(
        "The quantum program " + c.name + " cannot be run under this name.\r" + c.why +
            "\rSave the program under another name (Tools > Save program as)." + kNotStarted,
        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(AllFiles(), before);
    EXPECT_EQ(calls_.Count(), 0);
    EXPECT_TRUE(names_.Take().empty());
    EXPECT_EQ(Core().RunningProgram, -1);
    EXPECT_EQ(Core().ProgramChanged(p), kTrue);
  }
}

// The run writes a link file for every program-call entry of the set, and
// the engine follows an "@" wherever a line it reads holds one (a micro
// instruction's description too): every entry's program could be run,
// whatever the main program's steps are. One whose stored first line the
// engine would misread stops the Start before anything is touched, naming
// the entry and how to mend it: saving the called program mends it where its
// name can be carried by its first line, else only deleting the entry does.
TEST_F(RefusedProgramNamesTest, AProgramOfTheSetTheEngineWouldMisreadStopsTheStart) {
  Write("progs/x.tsp", ProgramText("progs/x.tsp", {"@Couple.MI"}));
  Write("progs/sub@x.tsp", ProgramText("progs/sub@x.tsp", {"@Rotate.MI"}));
  Write("progs/TIME STEP.tsp", ProgramText("progs/TIME STEP.tsp", {"@Rotate.MI"}));
  // Saved as me@b.tsp, then renamed elsewhere: its first line still says so.
  Write("progs/renamed.tsp", ProgramText("progs/me@b.tsp", {"@Rotate.MI"}));
  Write("progs/good.tsp", ProgramText("progs/good.tsp", {"@Rotate.MI"}));
  AddLink("good.MP", "Run: progs/good.tsp");
  Write("run/Old.MI", "left from the last run");
  const auto header = [](const std::string& name) { return "!Quantum program " + name; };
  const std::string delete_only = "Delete the entry ";
  const struct {
    std::string entry;   // the set's program-call entry
    std::string called;  // the program it runs, refused
    std::string reason;
  } cases[] = {
      {"sub", "progs/sub@x.tsp",
       StoredLineRead(1, header("progs/sub@x.tsp"), TheFile("x.tsp")) +
           "\rDelete the entry sub (Delete MI)."},
      {"deep", "progs/TIME STEP.tsp",
       StoredLineRead(1, header("progs/TIME STEP.tsp"), "the setting TIME STEP") +
           "\rDelete the entry deep (Delete MI)."},
      {"old", "progs/renamed.tsp",
       StoredLineRead(1, header("progs/me@b.tsp"), TheFile("b.tsp")) +
           "\rOpen the entry old and save its program from its window, or delete the entry "
           "(Delete MI)."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    AddLink(c.entry + ".MP", "Run: " + c.called);
    for (const std::string& step : {c.entry, std::string("good")}) {
      const std::string name = "run/" + step + ".tsp";
      if (SlotOf(name) == 0) {
        Write(name, ProgramText(name, {"@Initialize.MI", "@" + step + ".MP"}));
        ChooseToOpen(name);
      }
      const int p = SlotOf(name);
      ASSERT_NE(p, 0);
      const Files before = AllFiles();
      driver_.ExpectMessage("The program " + root_ + "/" + c.called + " called by the step " +
                                c.entry + " cannot be called.\r" + c.reason + kNotStarted,
                            MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
      RunProgram(p, kRunMode);
      EXPECT_EQ(AllFiles(), before);
      EXPECT_EQ(calls_.Count(), 0);
      EXPECT_EQ(Core().RunningProgram, -1);
      EXPECT_EQ(Window(p).header, "Program ready");
    }
    Core().MITable(Core().MICount).Used = kFalse;
  }

  const int good = SlotOf("run/good.tsp");
  RunProgram(good, kRunMode);
  EXPECT_EQ(Window(good).header, "Program has finished");
  ExpectEngineGiven("good.tsp");
  EXPECT_FALSE(Exists("run/Old.MI"));
}

// A step read from a program file made elsewhere takes the name its "@" line
// gives; one that reaches out of the program's folder is no step of the set,
// and is refused at Start before anything is touched.
TEST_F(RefusedProgramNamesTest, AStepReadFromAProgramFileMustHaveAStepName) {
  Write("run/0.tsp", ProgramText("run/0.tsp", {"@Initialize.MI", "@../other/Rotate.MI"}));
  ChooseToOpen("run/0.tsp");
  const int p = SlotOf("run/0.tsp");
  ASSERT_NE(p, 0);
  const Files before = AllFiles();
  driver_.ExpectMessage("The step ../other/Rotate.MI cannot be run.\r" + kNotPlain +
                            "\rRemove the step from the program and save it." + kNotStarted,
                        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(p, kRunMode);
  EXPECT_EQ(AllFiles(), before);
  EXPECT_EQ(calls_.Count(), 0);
}

// A main program run as it is stored (Start saves only a changed one) is
// read by the engine from its first line on, whatever its name is now: a line
// it would read otherwise than the window shows stops the Start, and a plain
// save, which writes what the window shows, mends it.
TEST_F(RefusedProgramNamesTest, AMainProgramWhoseStoredLinesTheEngineWouldMisreadIsNotRun) {
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {{ProgramText("run/me@b.tsp", {"@Initialize.MI"}),
                StoredLineRead(1, "!Quantum program run/me@b.tsp", TheFile("b.tsp"))},
               {ProgramText("run/me.tsp", {"@Initialize.MI", " @Rotate.MI", "@Couple.MI"}),
                StoredLineRead(3, " @Rotate.MI", TheFile("Rotate.MI"))},
               {ProgramText("run/me.tsp", {"@Initialize.MI", "! TIME STEP 0.1"}),
                StoredLineRead(3, "! TIME STEP 0.1", "the setting TIME STEP")}};
  Write("run/b.tsp", ProgramText("run/b.tsp", {"@Rotate.MI"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Write("run/me.tsp", c.text);
    ChooseToOpen("run/me.tsp");
    const int p = SlotOf("run/me.tsp");
    ASSERT_NE(p, 0);
    const Files before = AllFiles();
    const int calls = calls_.Count();
    driver_.ExpectMessage("The quantum program " + root_ +
                              "/run/me.tsp cannot be run as it is stored.\r" + c.reason +
                              "\rSave the program (Tools > Save program), so that its file holds "
                              "what its window shows." +
                              kNotStarted,
                          MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(AllFiles(), before);
    EXPECT_EQ(calls_.Count(), calls);
    // Saved, its file holds what the window shows, and it runs.
    ASSERT_EQ(SaveProgram(p), 0);
    RunProgram(p, kRunMode);
    EXPECT_EQ(Window(p).header, "Program has finished");
    ExpectEngineGiven("me.tsp");
    Core().ProgramFiles(p).clear();
    Core().OpenProgramCount -= 1;
  }
}

// Programs whose every stored line the engine reads as their window shows
// it open and run as they are stored, whatever their name or folder: one
// without a first line (its first line is a step itself), one in a folder
// named like a keyword whose first line says New, and one whose name begins
// with a blank (the engine is handed it whole), saved and run.
TEST_F(RefusedProgramNamesTest, ProgramsReadAsTheyAreShownOpenAndRun) {
  Write("progs/h.tsp", "@Initialize.MI\r\n@Rotate.MI\r\n@Couple.MI");
  Write("progs/TIME STEPS/x.tsp", ProgramText("New", {"@Initialize.MI", "@Rotate.MI"}));
  const struct {
    std::string name;
    Strings items;
  } stored[] = {{"progs/h.tsp", {"Start", "Initialize", "Rotate", "Couple"}},
                {"progs/TIME STEPS/x.tsp", {"Start", "Initialize", "Rotate"}}};
  for (const auto& c : stored) {
    SCOPED_TRACE(c.name);
    const Files before = AllFiles(root_ + "/progs");
    ChooseToOpen(c.name);
    const int p = SlotOf(c.name);
    ASSERT_NE(p, 0);
    EXPECT_EQ(Items(p), c.items);
    RunProgram(p, kRunMode);
    EXPECT_EQ(Window(p).header, "Program has finished");
    ExpectEngineGiven(GetFileName(c.name));
    EXPECT_EQ(Text(c.name), before.at(root_ + "/" + c.name)) << "run as it is stored";
  }

  NewProgram();
  const int lead = SlotOf("New");
  ASSERT_NE(lead, 0);
  for (const char* step : {"@Initialize.MI", "@Couple.MI"})
    AddProgramLine(step, lead);
  driver_.ExpectFileDialog(true, "Save program as", root_ + "/progs/ lead.tsp");
  RunProgram(lead, kRunMode);
  EXPECT_EQ(Core().ProgramFiles(lead), "progs/ lead.tsp");
  EXPECT_EQ(Window(lead).header, "Program has finished");
  ExpectEngineGiven(" lead.tsp");
  // Changed, it is saved under its own name, which its first line carries.
  Window(lead).AddItem("Rotate", kMicroInstructionIcon);
  Core().ProgramChanged(lead) = kTrue;
  RunProgram(lead, kRunMode);
  EXPECT_EQ(Text("progs/ lead.tsp"),
            ProgramText("progs/ lead.tsp", {"@Initialize.MI", "@Couple.MI", "@Rotate.MI"}));
  EXPECT_EQ(Window(lead).header, "Program has finished");
  ExpectEngineGiven(" lead.tsp");
}

// A called program whose run link's line the engine reads whole, and whose
// stored lines it reads as its window shows them, is added and called: in a
// folder named like a keyword, in a folder whose name ends with a blank, or
// without a first line. An entry the set accepted never stops a run, also
// one of a program that does not call it.
TEST_F(RefusedProgramNamesTest, CalledProgramsTheEngineReadsWholeAreAddedAndRun) {
  const Strings called = {"progs/TIME STEPS/old.tsp", "progs/trail /older.tsp", "progs/helper.tsp"};
  Write(called[0], ProgramText("New", {"@Rotate.MI"}));
  Write(called[1], ProgramText(called[1], {"@Couple.MI"}));
  Write(called[2], "@Couple.MI\r\n");
  for (const std::string& path : called) {
    SCOPED_TRACE(path);
    driver_.ExpectFileDialog(false, "Add Quantum Program", root_ + "/" + path);
    AddProgramCallMI();
  }
  EXPECT_EQ(list_.Texts(),
            (Strings{"Breakpoint", "Couple", "helper", "Initialize", "old", "older", "Rotate"}));
  EXPECT_EQ(testing::ReadAll(Core().MISetDir + "older.MP"), "@progs/trail /older.tsp\r\n");

  const int calls = OpenProgram("calls.tsp", {"@Initialize.MI", "@old.MP", "@older.MP"});
  const int plain = OpenProgram("plain.tsp", {"@Initialize.MI", "@Rotate.MI"});
  ASSERT_NE(calls, 0);
  ASSERT_NE(plain, 0);
  RunProgram(calls, kRunMode);
  EXPECT_EQ(Window(calls).header, "Program has finished");
  ExpectEngineGiven("calls.tsp");
  const std::string log = Text("progs/korvexdll.log");
  for (const std::string& path : {called[0], called[1]}) {
    EXPECT_NE(log.find(" ==> Reading input data file: " + root_ + "/" + path), std::string::npos)
        << path;
  }
  RunProgram(plain, kRunMode);
  EXPECT_EQ(Window(plain).header, "Program has finished");
  ExpectEngineGiven("plain.tsp");
}

// Every save that writes a program's first line refuses exactly the names
// Save as refuses, with the same reason and Save as as the way out: the
// file keeps its bytes and the program stays as it was, changed or not. A
// program whose name holds a line break, or that runs as stored under a
// name its first line could not carry, is never rewritten by a plain save.
TEST_F(RefusedProgramNamesTest, APlainSaveRefusesTheNamesSaveAsRefuses) {
  const std::string broken = "progs/p\n@Initialize.MI.tsp";
  Write(broken, ProgramText("New", {"@Rotate.MI"}));
  Write("progs/at@home/x.tsp", ProgramText("New", {"@Initialize.MI", "@Rotate.MI"}));
  const struct {
    std::string name;
    bool changed;
    std::string why;
  } cases[] = {
      {broken, true,
       EngineReads("!Quantum program progs/p\\n@Initialize.MI.tsp", TheFile("Initialize.MI.tsp"))},
      {"progs/at@home/x.tsp", false,
       EngineReads("!Quantum program progs/at@home/x.tsp", TheFile("home/x.tsp"))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.name));
    ChooseToOpen(c.name);
    const int p = SlotOf(c.name);
    ASSERT_NE(p, 0);
    if (c.changed) {
      Window(p).AddItem("Couple", kMicroInstructionIcon);
      Core().ProgramChanged(p) = kTrue;
    }
    const std::string stored = Text(c.name);
    for (int save = 0; save < 2; ++save) {
      driver_.ExpectMessage("Unable to save " + root_ + "/" + c.name + "\r" + c.why +
                                "\rSave the program under a name under which it can run (Tools > "
                                "Save program as).",
                            MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
      EXPECT_EQ(SaveProgram(p), 1);
      EXPECT_EQ(Text(c.name), stored);
      EXPECT_EQ(Core().ProgramChanged(p), ToFlag(c.changed));
    }
  }
  // The unchanged program still runs as it is stored.
  const int home = SlotOf("progs/at@home/x.tsp");
  RunProgram(home, kRunMode);
  EXPECT_EQ(Window(home).header, "Program has finished");
  ExpectEngineGiven("x.tsp");
}

// An unchanged program whose stored first line the engine would misread
// under its own name is told to be saved under another; a step whose line a
// save would write back as it was is told to get a shorter name, and once
// it has none of that step, the program runs. Add Quantum Program gives the
// same advice.
TEST_F(RefusedProgramNamesTest, StartAdvisesOnlyTheSaveThatMendsTheProgram) {
  const std::string long_step = std::string(130, 'A') + ".MI";
  AddMI(long_step);
  WriteSet();
  const struct {
    std::string name;
    Strings lines;
    std::string why;
    std::string way;
    std::string add_way;
  } cases[] = {
      {"progs/TIME STEP.tsp",
       {"@Initialize.MI"},
       StoredLineRead(1, "!Quantum program progs/TIME STEP.tsp", "the setting TIME STEP"),
       "Save the program under a name under which it can run (Tools > Save program as).",
       kSaveAsAndAddThat},
      {"progs/me@b.tsp",
       {"@Initialize.MI"},
       StoredLineRead(1, "!Quantum program progs/me@b.tsp", TheFile("b.tsp")),
       "Save the program under a name under which it can run (Tools > Save program as).",
       kSaveAsAndAddThat},
      {"progs/long.tsp",
       {"@Initialize.MI", "@" + long_step},
       "The simulation engine would read its line 3, \"@" + long_step + "\", as " +
           TheFile(long_step.substr(0, 128)) + ", while its window shows " + TheFile(long_step) +
           ".",
       "To run it, give the step's file in the MI set a shorter name that a program line gives "
       "back whole, or remove the step from the program, and save the program.",
       "\rOpen the program and give the step's file in the MI set a shorter name that a program "
       "line gives back whole, or remove the step from the program, save it, then add it "
       "again."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, ProgramText(c.name, c.lines));
    driver_.ExpectFileDialog(false, "Add Quantum Program", root_ + "/" + c.name);
    driver_.ExpectMessage("The program " + root_ + "/" + c.name + " cannot be called by a step.\r" +
                              c.why + c.add_way,
                          MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    AddProgramCallMI();
    ChooseToOpen(c.name);
    const int p = SlotOf(c.name);
    ASSERT_NE(p, 0);
    driver_.ExpectMessage("The quantum program " + root_ + "/" + c.name +
                              " cannot be run as it is stored.\r" + c.why + "\r" + c.way +
                              kNotStarted,
                          MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
  }
  // The advice followed: without the long step, saved, the program runs.
  const int p = SlotOf("progs/long.tsp");
  Window(p).items.pop_back();
  Core().ProgramChanged(p) = kTrue;
  ASSERT_EQ(SaveProgram(p), 0);
  RunProgram(p, kRunMode);
  EXPECT_EQ(Window(p).header, "Program has finished");
}

// A program whose name no entry may have is to be renamed, not the MI.
TEST_F(RefusedProgramNamesTest, AProgramNamedSoNoEntryCanCarryItIsToBeRenamed) {
  Write("progs/   .tsp", ProgramText("New", {"@Initialize.MI"}));
  const int entries = Core().MICount;
  driver_.ExpectFileDialog(false, "Add Quantum Program", root_ + "/progs/   .tsp");
  driver_.ExpectMessage("The program " + root_ + "/progs/   .tsp cannot be called by a step.\r" +
                            WindowReads("@   .MP", TheFile(".MP")) +
                            "\rRename the program so that a step can carry its name, then add "
                            "it again.",
                        MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  AddProgramCallMI();
  EXPECT_EQ(Core().MICount, entries);
}

}  // namespace
}  // namespace tarsel
