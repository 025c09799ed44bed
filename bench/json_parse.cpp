// Parsing a 1 MB settings-like document into the node tree, against nlohmann-json's
// own DOM parse of the same text in the same run. Goal: the tree takes no more than
// 1.5 times nlohmann's time. The figure is printed after the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/growth.h"
#include "foundation/json/json.h"
#include "foundation/json/s_token.h"
#include "foundation/json_stream/json_text_reader.h"

namespace {

// A deterministic stand-in for the game's static settings: levels with their spawning
// sets, objectives and texts, about 1 MB of text.
std::string MakeSettingsDocument() {
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  static const char* kColors[] = {"Red", "Green", "Blue", "Yellow", "Purple"};
  std::string out = "{\"version\":3,\"name\":\"Settings/Core\",\"levels\":[";
  for (int level = 0; out.size() < 1024 * 1024 - 2048; ++level) {
    if (level) out += ',';
    out += "{\"id\":" + std::to_string(level + 1);
    out += ",\"uniqueId\":\"" + std::to_string(next()) + "-" + std::to_string(next()) + "\"";
    out += ",\"width\":" + std::to_string(6 + next() % 4) + ",\"height\":" + std::to_string(7 + next() % 4);
    out += ",\"moves\":" + std::to_string(15 + next() % 30);
    out += ",\"timeLimit\":" + std::to_string(30 + next() % 60) + "." + std::to_string(next() % 100);
    out += ",\"scoreMultiplier\":" + std::to_string(1 + next() % 3) + ".25";
    out += ",\"hasBoosts\":" + std::string(next() % 2 ? "true" : "false");
    out += ",\"tutorial\":null";
    out += ",\"colors\":[";
    int colors = 3 + next() % 3;
    for (int c = 0; c < colors; ++c) out += std::string(c ? "," : "") + "\"" + kColors[c] + "\"";
    out += "],\"spawnWeights\":{";
    for (int c = 0; c < colors; ++c)
      out += std::string(c ? "," : "") + "\"" + kColors[c] + "\":" + std::to_string(next() % 100);
    out += "},\"objectives\":[";
    int objectives = 1 + next() % 3;
    for (int o = 0; o < objectives; ++o) {
      if (o) out += ',';
      out += "{\"type\":\"CollectGems\",\"color\":\"" + std::string(kColors[next() % 5]) +
             "\",\"amount\":" + std::to_string(10 + next() % 90) + "}";
    }
    out += "],\"description\":\"Clear the board of gems before the time runs out, level " + std::to_string(level + 1) +
           "\\nGood luck!\"}";
  }
  out += "],\"features\":{\"fireMode\":true,\"streakThreshold\":9,\"fireSeconds\":10.0}}";
  return out;
}

const std::string& Document() {
  static const std::string text = MakeSettingsDocument();
  return text;
}

void BM_NodeTree_Deserialize(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    auto node = JSON::Deserialize(text);
    benchmark::DoNotOptimize(node.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NodeTree_Deserialize)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

void BM_NodeTree_Load(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    JsonTextReader reader(text);
    auto token = SToken::ReadFrom(reader);
    benchmark::DoNotOptimize(token.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NodeTree_Load)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

void BM_Nlohmann_Parse(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    auto dom = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(dom);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Nlohmann_Parse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

void BM_PullReader_Tokens(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    JsonTextReader reader(text);
    int tokens = 0;
    while (reader.Read()) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PullReader_Tokens)->Unit(benchmark::kMillisecond);

void BM_NodeTree_Serialize(benchmark::State& state) {
  auto node = JSON::Deserialize(Document());
  for (auto _ : state) {
    std::string text = JSON::Serialize(*node);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_NodeTree_Serialize)->Unit(benchmark::kMillisecond);

// The four kinds of document, parsed into the node tree and written back, each beside
// nlohmann-json doing the same in this run: the settings document, numbers, strings with
// escapes and many small nested objects (what the game server queue's restart reads).
// Goal: each ratio at most 1.0.
std::string NumbersDocument() {
  std::uint32_t seed = 7;
  std::string out = "[";
  for (int i = 0; i < 50000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    if (i) out += ',';
    out += std::to_string(static_cast<double>(seed % 2000000) / 128.0 - 5000.0);
    out += ',' + std::to_string(seed % 100000);
  }
  return out + "]";
}

std::string StringsDocument() {
  std::string out = "[";
  for (int i = 0; i < 20000; ++i) {
    if (i) out += ',';
    out += "\"Line " + std::to_string(i) + " says \\\"hello\\\"\\n\\tand \\u00e9t\\u00e9 \\\\ path/" +
           std::to_string(i * 7) + "\"";
  }
  return out + "]";
}

std::string SmallObjectsDocument(int count = 10000) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) {
    if (i) out += ',';
    out += "{\"id\":" + std::to_string(i) + ",\"name\":\"gem\",\"kind\":{\"colour\":\"Red\",\"level\":" +
           std::to_string(i % 9) + "},\"pos\":{\"x\":" + std::to_string(i % 7) + ".5,\"y\":" + std::to_string(i % 11) +
           "},\"alive\":true}";
  }
  return out + "]";
}

void BM_DocumentKinds(benchmark::State& state) {
  const std::pair<const char*, std::string> kinds[] = {{"settings", Document()},
                                                       {"numbers", NumbersDocument()},
                                                       {"strings", StringsDocument()},
                                                       {"small_objects", SmallObjectsDocument()}};
  auto best = [](auto&& step) {
    double t = 1e300;
    for (int i = 0; i < 5; ++i) {
      const auto started = std::chrono::steady_clock::now();
      step();
      t = std::min(t, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    return t;
  };
  for (auto _ : state) {
    for (const auto& [name, text] : kinds) {
      const std::string kind = name;
      const double parse = best([&] { benchmark::DoNotOptimize(JSON::Deserialize(text)); });
      const double referenceParse = best([&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); });
      auto node = JSON::Deserialize(text);
      auto dom = nlohmann::json::parse(text);
      const double write = best([&] { benchmark::DoNotOptimize(JSON::Serialize(*node)); });
      const double referenceWrite = best([&] { benchmark::DoNotOptimize(dom.dump()); });
      state.counters[kind + "_parse_ms"] = parse;
      state.counters[kind + "_parse_ratio"] = parse / referenceParse;
      state.counters[kind + "_write_ms"] = write;
      state.counters[kind + "_write_ratio"] = write / referenceWrite;
    }
  }
}
BENCHMARK(BM_DocumentKinds)->Iterations(1)->Unit(benchmark::kMillisecond);

// Many small nested objects over a tenfold range (1,000 and 10,000 objects), parsed and
// written beside nlohmann-json at each size, the two taking turns; each figure is the best
// of its turns (the machine may be busy). Goal: ratio at most 1.0, exponent about 1.
void BM_SmallObjectsGrowth(benchmark::State& state) {
  const int sizes[] = {1000, 10000};
  auto timed = [](auto&& step) {
    const auto started = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
  };
  for (auto _ : state) {
    double parseUs[2] = {}, writeUs[2] = {};
    for (int i = 0; i < 2; ++i) {
      const std::string text = SmallObjectsDocument(sizes[i]);
      auto node = JSON::Deserialize(text);
      auto dom = nlohmann::json::parse(text);
      double parse = 1e300, referenceParse = 1e300, write = 1e300, referenceWrite = 1e300;
      for (int turn = 0; turn < (i ? 7 : 30); ++turn) {
        parse = std::min(parse, timed([&] { benchmark::DoNotOptimize(JSON::Deserialize(text)); }));
        referenceParse = std::min(referenceParse, timed([&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); }));
        write = std::min(write, timed([&] { benchmark::DoNotOptimize(JSON::Serialize(*node)); }));
        referenceWrite = std::min(referenceWrite, timed([&] { benchmark::DoNotOptimize(dom.dump()); }));
      }
      bench::Report(state, "parse_", sizes[i], parse, referenceParse);
      bench::Report(state, "write_", sizes[i], write, referenceWrite);
      parseUs[i] = parse;
      writeUs[i] = write;
    }
    state.counters["parse_exponent"] = bench::Exponent(sizes[0], parseUs[0], sizes[1], parseUs[1]);
    state.counters["write_exponent"] = bench::Exponent(sizes[0], writeUs[0], sizes[1], writeUs[1]);
  }
}
BENCHMARK(BM_SmallObjectsGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// Parsing the small objects alone, for profiling.
void BM_SmallObjects_Deserialize(benchmark::State& state) {
  const std::string text = SmallObjectsDocument();
  for (auto _ : state) benchmark::DoNotOptimize(JSON::Deserialize(text));
}
BENCHMARK(BM_SmallObjects_Deserialize)->Unit(benchmark::kMillisecond);

void BM_SmallObjects_Nlohmann(benchmark::State& state) {
  const std::string text = SmallObjectsDocument();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_SmallObjects_Nlohmann)->Unit(benchmark::kMillisecond);


// Keeps each benchmark's best time per iteration (the machine may be busy with other
// work) so that the ratio can be printed at the end, and hands every report on to the
// display that --benchmark_format asks for.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  explicit RatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> display) : display_(std::move(display)) {}
  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      std::string name = run.run_name.function_name;
      double t = run.GetAdjustedRealTime();
      auto it = seconds.find(name);
      if (it == seconds.end() || t < it->second) seconds[name] = t;
    }
    display_->ReportRuns(runs);
  }
  void Finalize() override { display_->Finalize(); }
  std::map<std::string, double> seconds;

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
};

// The library's display for the format the command line names: "json", else the console.
std::unique_ptr<benchmark::BenchmarkReporter> DisplayFor(int argc, char** argv) {
  std::string_view format = "console";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.rfind("--benchmark_format=", 0) == 0) format = arg.substr(std::string_view("--benchmark_format=").size());
  }
  if (format == "json") return std::make_unique<benchmark::JSONReporter>();
  return std::make_unique<benchmark::ConsoleReporter>();
}

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter(DisplayFor(argc, argv));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The figures of our own go to the error stream, so that a JSON or CSV display stays clean.
  std::fprintf(stderr, "document: %zu bytes\n", Document().size());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto tree = reporter.seconds.find("BM_NodeTree_Deserialize");
  auto baseline = reporter.seconds.find("BM_Nlohmann_Parse");
  if (tree != reporter.seconds.end() && baseline != reporter.seconds.end() && baseline->second > 0)
    std::fprintf(stderr, "node tree / nlohmann DOM parse (best of each): %.2f (goal: at most 1.50)\n",
                 tree->second / baseline->second);
  benchmark::Shutdown();
  return 0;
}
