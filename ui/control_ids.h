// The identifiers of the dialog templates' controls, by what each control is.
// The templates, the dialogs and the tests all name controls through these.
#pragma once

namespace vantrel {

enum ControlId : int {
    kNoControlId = -1,  // labels and group boxes
    // Buttons every dialog shares.
    kIdOk = 1,
    kIdCancel = 2,
    // The node editor.
    kIdTypeNone = 1000,  // "Disable"
    kIdTypeCar = 1001,
    kIdObjectList = 1002,
    kIdTypePed = 1003,
    kIdCarsBox = 1004,
    kIdPedsBox = 1005,
    kIdBoatsBox = 1006,
    kIdTypeBoat = 1007,
    kIdNodeList = 1009,
    kIdKindBox = 1012,
    kIdNextNodeBox = 1013,
    kIdXBox = 1014,
    kIdModify = 1015,
    kIdWidenessBox = 1017,
    kIdYBox = 1018,
    kIdZBox = 1019,
    kIdDisableMap = 1020,
    kIdDisableLineCaps = 1022,
    kIdFlag1Box = 1027,
    kIdFlag2Box = 1028,
    kIdFlag3Box = 1030,
    kIdFlag4Box = 1031,
    kIdFlag5Box = 1032,
    kIdModifyScope = 1033,  // how many nodes Modify writes, while that is a set
    // The column value dialog.
    kIdColumnValueBox = 1012,
};

}  // namespace vantrel
