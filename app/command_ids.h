// The command identifiers of menu, toolbar and accelerator table 128.
#pragma once

namespace vantrel {

// Gives each command a fixed number. The enum is unscoped, so an identifier converts to int
// wherever a plain number is wanted. Each value is written out, so moving or adding an entry does
// not renumber the others.
enum CommandId : int {
    kCmdLoad = 132,
    kCmdExport = 32774,
    kCmdImport = 32775,
    kCmdNothing = 32783,
    kCmdOptions = 32785,
    kCmdShortcuts = 32793,
    kCmdNodeEditor = 32794,
    kCmdFitNetwork = 32800,
    kCmdFrameSelection = 32801,
    kCmdGoToObject = 32802,
    kCmdZoomTowardPointer = 32803,
    kCmdNew = 57600,
    kCmdSaveAndRun = 57603,
    kCmdEditCopy = 57634,
    kCmdEditCut = 57635,
    kCmdEditPaste = 57637,
    kCmdEditUndo = 57643,
    kCmdEditRedo = 57644,
    kCmdAppAbout = 57664,
    kCmdAppExit = 57665,
    kCmdNextPane = 57680,
    kCmdPrevPane = 57681,
    kCmdViewToolbar = 59392,
    // Commands of our own.
    kCmdJoinNearEnds = 33101,
    kCmdSave = 33102,
    kCmdSelectAll = 33110,
    kCmdSelectNone = 33111,
    kCmdSelectConnected = 33112,
    kCmdPasteInPlace = 33113,
    kCmdDuplicate = 33114,
    kCmdBoxSelects = 33115,
    kCmdClickSelects = 33116,
    // The numbers do not run in order here, and the compiler accepts a duplicate, so look through
    // the whole list before taking a new one.
    kCmdFindRoute = 33103,
};

}  // namespace vantrel
