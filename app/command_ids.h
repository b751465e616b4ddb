// The command identifiers of menu, toolbar and accelerator table 128.
#pragma once

namespace vantrel {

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
};

}  // namespace vantrel
