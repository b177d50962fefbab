// The glb of CAD products through the built program: the tessellated
// geometry of every displayed object is in the file, which the Khronos
// glTF-Validator passes with no error and no warning, and each variant
// gives every displayed object the colour of the style it shows in the
// JSON results of the same run (the oracle of the glb tests).
#include <gtest/gtest.h>

#include <algorithm>

#include "support/ZORHostGlbDocument.h"
#include "support/ZORHostProcess.h"

namespace {

TEST(ZORHostCadGlbTest, ProductsInThreeDimensionsAreValidAndShowTheirStyles) {
  const std::string products[] = {std::string(ZOR_PROJECT_DIR) + "/examples/cad/demo.stp",
                                  std::string(ZOR_CAX_IF_DIR) + "/as1-oc-214.stp",
                                  std::string(ZOR_CAX_IF_DIR) + "/s1-c5-214/s1-c5-214.stp",
                                  std::string(ZOR_HOST_TEST_DIR) + "/scene/cad/data/cubes.gltf"};
  for (const std::string& product : products) {
    SCOPED_TRACE(product);
    ZORHostTestDirectory directory;
    ZORHostProcessResult run =
        ZORRunCompassHost({"--json", "-o", "results.json", "--glb", "product.glb", product}, directory.GetPath());
    ASSERT_EQ(0, run.ExitStatus) << run.Err;
    ZORJson results = ZORJson::parse(directory.Read("results.json"));
    ZORGlb glb = ZORReadGlb(directory.Read("product.glb"));
    ASSERT_EQ("", glb.Error);
    ZORGlbValidation report = ZORValidateGlbFiles({directory.PathOf("product.glb")})[0];
    ASSERT_EQ("", report.Error);
    EXPECT_EQ(0, report.Errors);
    EXPECT_EQ(0, report.Warnings);
    int checked = 0;
    for (const std::string& fault : ZORCheckGlbVariants(glb, results, &checked)) ADD_FAILURE() << fault;
    // Every displayed object of a CAD product has geometry, so a mesh.
    const int displayed =
        static_cast<int>(std::count_if(results["objects"].begin(), results["objects"].end(),
                                       [](const ZORJson& iObject) { return iObject["displayed"].get<bool>(); }));
    EXPECT_LT(0, displayed);
    EXPECT_EQ(displayed * static_cast<int>(results["viewModes"].size()), checked);
  }
}

}  // namespace
