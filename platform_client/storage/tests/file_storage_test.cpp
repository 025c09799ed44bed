/*
 * Exercises VyxFileStorage against real files in a temporary folder, and VyxContextLock on its
 * own. Some tests save a record and compare the raw file byte by byte; others write a raw file by
 * hand and check what Load makes of it, so both the written format and the reader's leniency are
 * pinned. The rest cover the older sidecar layout, the companion files of an interrupted write and
 * two threads on one path. Several tests end by checking that the lock map is empty, which shows
 * that each operation gave its lock back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"
#include "platform_client/storage/vyx_file_storage.h"

namespace {

// GoogleTest builds a new fixture for each test, so each starts with a storage whose lock map is
// empty. The root is declared first and so outlives the storage.
class FileStorageTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return root.Path() + "/" + name; }
  engine::TempDataRoot root;
  VyxFileStorage storage;
};

TEST_F(FileStorageTest, records_round_trip_in_the_stored_file_format) {
  // The data holds both kinds of line end, because only the header is read by lines; the data must
  // come back unchanged, including its final CR LF.
  VyxRichData record("{\"a\":1}\nsecond line\r\n", 3);
  record.MetaData().Add("k", "v");
  storage.Save(Path("dir/r.json"), record);
  // The count line includes the format version: one added pair plus formatVersion gives 2.
  EXPECT_EQ(engine::ReadAllText(Path("dir/r.json")),
            "QPX_META_DATA_V1\n2\nk:v\nformatVersion:3\n{\"a\":1}\nsecond line\r\n");
  auto back = storage.Load(Path("dir/r.json"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Data(), record.Data());
  EXPECT_EQ(back->FormatVersion(), 3);
  EXPECT_EQ(back->MetaData().Data(), record.MetaData().Data());

  // With empty data the header ends exactly at the end of the text, so the reader takes an empty
  // remainder and still answers a record.
  storage.Save(Path("empty"), "", 3);
  EXPECT_EQ(engine::ReadAllText(Path("empty")), "QPX_META_DATA_V1\n1\nformatVersion:3\n");
  EXPECT_EQ(storage.Load(Path("empty"))->Data(), "");

  struct stat st {};
  ASSERT_EQ(::stat(Path("dir/r.json").c_str(), &st), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(storage.Load(Path("missing")), std::nullopt);
  EXPECT_EQ(storage.ContextLock().ActiveContexts(), 0u);
}

TEST_F(FileStorageTest, files_not_in_the_format_are_read_whole_as_data_of_version_minus_one) {
  // ParseStoredText answers none for each of these texts, so Load falls back to LoadDataLegacy.
  // With no sidecar beside the file, that gives the whole text, magic included, as data of version
  // -1.
  const char* texts[] = {
      "plain old data",
      "QPX_META_DATA_V1\r\n1\nformatVersion:2\ndata",  // carriage return after the magic
      "QPX_META_DATA_V",                               // ends inside the magic
      "QPX_META_DATA_V1\n0\nformatVersion:2\ndata",    // count 0
      "QPX_META_DATA_V1\n-3\nformatVersion:2\ndata",   // negative count
      "QPX_META_DATA_V1\nthree\nformatVersion:2\n",    // count not a number
      "QPX_META_DATA_V1\n5\nformatVersion:2\n",        // promises more lines than there are
      "QPX_META_DATA_V1\n1\nno pair here\ndata",       // no parsable metadata line
      "QPX_META_DATA_V1",
      "",
  };
  for (const char* text : texts) {
    engine::WriteAllText(Path("legacy"), text);
    auto record = storage.Load(Path("legacy"));
    ASSERT_TRUE(record) << text;
    EXPECT_EQ(record->Data(), text);
    EXPECT_EQ(record->FormatVersion(), -1) << text;
    EXPECT_TRUE(record->MetaData().Data().empty()) << text;
  }
}

TEST_F(FileStorageTest, the_reader_follows_the_header_rules_for_odd_values) {
  struct Case {
    const char* text;
    std::string data;
    // -1 when the header lines read hold no version, 0 when the version's value is not a number.
    std::int32_t version;
  };
  const Case cases[] = {
      // A byte-order mark is read, and CR LF ends header lines as a text reader does.
      {"\xEF\xBB\xBFQPX_META_DATA_V1\n1\r\nformatVersion:4\r\nbody", "body", 4},
      // A value holding ":" is written but skipped on reading.
      {"QPX_META_DATA_V1\n2\nurl:http://x\nformatVersion:1\nd", "d", 1},
      // A value with a line feed shifts the header: the version is never reached.
      {"QPX_META_DATA_V1\n2\nk:line1\nline2\nformatVersion:6\nd", "formatVersion:6\nd", -1},
      {"QPX_META_DATA_V1\n1\nformatVersion:x\nd", "d", 0},
  };
  for (const auto& c : cases) {
    engine::WriteAllText(Path("odd"), c.text);
    auto record = storage.Load(Path("odd"));
    ASSERT_TRUE(record) << c.text;
    EXPECT_EQ(record->Data(), c.data) << c.text;
    EXPECT_EQ(record->FormatVersion(), c.version) << c.text;
  }
  // Saving never writes a mark back.
  storage.Save(Path("odd"), *storage.Load(Path("odd")));
  EXPECT_EQ(engine::ReadAllText(Path("odd")).substr(0, 3), "QPX");
}

TEST_F(FileStorageTest, a_repeated_metadata_key_reaches_the_caller_of_load) {
  engine::WriteAllText(Path("dup"), "QPX_META_DATA_V1\n3\na:1\na:2\nformatVersion:1\nd");
  // A repeated key is not treated as "not in the format": the exception leaves Load instead of
  // falling back to the older layout.
  EXPECT_THROW(storage.Load(Path("dup")), engine::ArgumentException);
  EXPECT_EQ(storage.ContextLock().ActiveContexts(), 0u);  // the lock came back
}

TEST_F(FileStorageTest, the_older_layout_takes_its_metadata_from_the_sidecar_until_the_first_save) {
  engine::WriteAllText(Path("old.json"), "{\"x\":1}");
  // The sidecar holds bare key:value lines, without the magic or a count.
  engine::WriteAllText(Path("old.json.vyxmeta"), "signature:abc\nformatVersion:7\n");
  auto record = storage.Load(Path("old.json"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Data(), "{\"x\":1}");
  EXPECT_EQ(record->FormatVersion(), 7);
  EXPECT_EQ(record->MetaData().Signature(), "abc");
  engine::WriteAllText(Path("bad.json"), "data");
  engine::WriteAllText(Path("bad.json.vyxmeta"), "nothing parsable");
  // A sidecar that cannot be parsed is passed over, and the data still loads as if there were
  // none.
  EXPECT_EQ(storage.Load(Path("bad.json"))->FormatVersion(), -1);

  // The record loaded above carries the sidecar's metadata, so the save moves version 7 into the
  // file's own header before the sidecar goes.
  storage.Save(Path("old.json"), *record);
  EXPECT_FALSE(engine::FileExists(Path("old.json.vyxmeta")));
  EXPECT_EQ(storage.Load(Path("old.json"))->FormatVersion(), 7);
}

TEST_F(FileStorageTest, delete_removes_companions_but_leaves_the_sidecar_and_exists_does_not_repair) {
  storage.Save(Path("f"), "x", 1);
  engine::WriteAllText(Path("f._tt"), "old");
  engine::WriteAllText(Path("f._nn"), "new");
  engine::WriteAllText(Path("f.vyxmeta"), "formatVersion:1");
  EXPECT_TRUE(storage.Exists(Path("f")));
  EXPECT_TRUE(engine::FileExists(Path("f._tt")));  // Exists repaired nothing
  storage.Delete(Path("f"));
  EXPECT_FALSE(engine::FileExists(Path("f")));
  EXPECT_FALSE(engine::FileExists(Path("f._tt")));
  EXPECT_FALSE(engine::FileExists(Path("f._nn")));
  EXPECT_TRUE(engine::FileExists(Path("f.vyxmeta")));
  EXPECT_FALSE(storage.Exists(Path("f")));
}

TEST_F(FileStorageTest, a_load_after_a_crash_between_the_renames_gives_the_previous_record) {
  storage.Save(Path("c"), "previous", 1);
  // Rebuilds the state between the two renames: the old file is already moved aside to "._tt", the
  // new one is complete in "._nn", and nothing stands at the path itself.
  engine::MoveFile(Path("c"), Path("c._tt"));
  engine::WriteAllText(Path("c._nn"), "QPX_META_DATA_V1\n1\nformatVersion:2\nnext");
  // Exists looks at the path alone and answers false, while Load repairs first and so finds the
  // previous record.
  EXPECT_FALSE(storage.Exists(Path("c")));
  EXPECT_EQ(storage.Load(Path("c"))->Data(), "previous");
  EXPECT_FALSE(engine::FileExists(Path("c._tt")));
  EXPECT_FALSE(engine::FileExists(Path("c._nn")));
}

TEST_F(FileStorageTest, threads_on_one_path_never_see_a_half_made_replacement) {
  const std::string p = Path("shared");
  // Different letters and lengths, so a cut-off or mixed file equals neither text.
  const std::string a(8000, 'a'), b(3000, 'b');
  // Saved before the threads start, so the reader's first Load already has a record to find.
  storage.Save(p, a, 1);
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::thread writer([&] {
    for (int i = 0; i < 200; ++i) storage.Save(p, i % 2 ? a : b, 1);
    stop = true;
  });
  std::thread reader([&] {
    while (!stop) {
      auto record = storage.Load(p);
      // A missing record counts as bad too: the path is empty for a moment between the renames,
      // and the lock has to hide that from the reader.
      if (!record || (record->Data() != a && record->Data() != b)) ++bad;
    }
  });
  // The writer sets stop after its last save, which is what lets the reader's loop end.
  writer.join();
  reader.join();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(storage.ContextLock().ActiveContexts(), 0u);
}

TEST(VyxContextLock, is_reentrant_and_gives_the_lock_back_when_the_work_throws) {
  VyxContextLock lock;
  // The inner call raises the entry's count to 2 on the same context, so the map still holds one
  // entry. A mutex that is not recursive could not be taken again here by the same thread.
  int inner = lock.With("p", [&] { return lock.With("p", [&] { return static_cast<int>(lock.ActiveContexts()); }); });
  EXPECT_EQ(inner, 1);
  EXPECT_THROW(lock.With("p", [&]() -> int { throw engine::IOException("disk"); }), engine::IOException);
  EXPECT_EQ(lock.ActiveContexts(), 0u);
  lock.ReturnLock("never taken");  // ignored
}

}  // namespace
