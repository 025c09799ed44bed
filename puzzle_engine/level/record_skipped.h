#pragma once
// Marks a described member that the record form of a model leaves out (the level list
// file writes only a record's saved fields; the full form, used by undo snapshots,
// keeps them).
struct RecordSkipped {};
