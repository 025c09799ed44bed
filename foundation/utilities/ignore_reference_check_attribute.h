#pragma once
// Marks a serialised view field that the editor's reference check skips. It carries
// no data and the running game ignores it; it exists so view declarations can say so.
struct IgnoreReferenceCheckAttribute {};
