// Scene and template files with defects: each stops with one line naming the file and the spot.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/content_error.h"
#include "engine/core/field_codec.h"
#include "engine/core/script.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace {

// Offers one reference field and one integer field, so that the cases below can give each a value
// it must refuse, or misspell a field's name.
class Holder : public engine::Script {
 public:
  engine::ObjRef target;
  int count = 0;
  static void describe(engine::TypeBuilder<Holder>& t) {
    t.field("target", &Holder::target).field("count", &Holder::count);
  }
};

struct BadFile {
  const char* text;
  const char* expected;  // a fragment of the error line besides the file name
  // GoogleTest finds this by argument-dependent lookup and prints the JSON of a failing case
  // instead of the raw bytes of the struct.
  friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.text; }
};

class SceneReaderTest : public ::testing::TestWithParam<BadFile> {
 protected:
  // Has to run before a template is read: "Holder" must be a known type, so that a case fails on
  // its own defect and not on the type name.
  SceneReaderTest() { engine::register_type<Holder>("Holder"); }
  engine::TempDir dir;
};

TEST_P(SceneReaderTest, ABadTemplateFailsWithOneLineNamingTheFile) {
  std::filesystem::create_directories(dir.path() / "Prefabs");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // engine reads it.
  std::ofstream(dir.path() / "Prefabs/Bad.json") << GetParam().text;
  // Written for each case but used by the last one, where Bad includes Loop and Loop includes Bad
  // again.
  std::ofstream(dir.path() / "Prefabs/Loop.json")
      << R"({"children": [ {"template": "Prefabs/Bad"} ]})";
  auto options = test_support::options();
  // The root must be in the options before the harness is built from them. The standard roots stay
  // in the list behind it.
  options.resource_roots.insert(options.resource_roots.begin(), dir.path());
  engine::Harness h(options);
  try {
    h.engine().instantiate("Prefabs/Bad");
    FAIL() << "no error for " << GetParam().text;
  } catch (const engine::ContentError& e) {
    const std::string line = e.what();
    EXPECT_NE(line.find("Prefabs/Bad"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().expected), std::string::npos) << line;
    // Names taken from the file may hold line breaks, so the message has to escape them to stay on
    // one line.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Defects, SceneReaderTest,
    ::testing::Values(
        BadFile{R"({"name": "A", "children": [ )", "malformed"}, BadFile{R"([1, 2])", "object"},
        BadFile{R"({"name": 4})", "name"},
        BadFile{R"({"components": [{"type": "Holder", "no\nsuch": 1}]})", "no\\nsuch"},
        BadFile{R"({"name": "A\rB", "components": [{"type": "No\nType"}]})", "No\\nType"},
        BadFile{R"({"layer": true})", "layer"}, BadFile{R"({"position": "left"})", "numbers"},
        BadFile{R"({"components": "Holder"})", "components"},
        BadFile{R"({"components": [ {"type": "Nope"} ]})", "Nope"},
        BadFile{R"({"components": [ {"type": "Holder", "enabled": 3} ]})", "enabled"},
        BadFile{R"({"components": [ {"type": "Holder", "count": "many"} ]})", "count"},
        BadFile{R"({"components": [ {"type": "Holder", "count": 2.5} ]})", "Holder.count"},
        BadFile{R"({"components": [ {"type": "Holder", "target": "Gone"} ]})", "target"},
        BadFile{R"({"name": "A", "components": [ {"type": "Holder", "cuont": 1} ]})",
                "A: Holder.cuont: no such field"},
        BadFile{R"({"name": "A", "children": [ {"name": "B", "postion": [1, 2]} ]})",
                "A/B: no such field postion"},
        BadFile{R"({"children": 3})", "children"}, BadFile{R"({"children": [ "Left" ]})", "object"},
        BadFile{R"({"set": {"Holder": {"count": 1}}})", "Holder"},
        BadFile{R"({"children": [ {"template": "Prefabs/Missing"} ]})", "Prefabs/Missing"},
        BadFile{R"({"name": "L", "children": [ {"template": "Prefabs/Bad"} ]})",
                "template Prefabs/Bad includes itself"},
        BadFile{R"({"children": [ {"template": "Prefabs/Loop"} ]})",
                "(Prefabs/Bad > Prefabs/Loop > Prefabs/Bad)"}));

}  // namespace
