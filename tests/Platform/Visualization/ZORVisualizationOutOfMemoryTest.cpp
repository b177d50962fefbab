// The visualization when memory runs out, through the allocation funnel and
// through operator new, once and from then on: a material always takes its
// values and its history tells what it could not keep; the rendering-style
// manager is handed out only once it exists; a representation path is null
// or made, and an addition that cannot be made leaves it as it was; a
// viewer or a named representation is made whole or not at all.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "ZOR3DPLMBagRep.h"
#include "ZORGraphicMaterial.h"
#include "ZORRep.h"
#include "ZORRepPath.h"
#include "ZORTestAllocationFaults.h"
#include "ZORTestCallHistories.h"
#include "ZORTestHolds.h"
#include "ZORTestSingletons.h"
#include "ZORViewer.h"
#include "ZORVisPLMRenderingStyleManager.h"

namespace {
class ZORVisualizationOutOfMemory : public ::testing::TestWithParam<ZORAllocationFaultMode> {};

// Sets the transparency coefficient iCount times, to 1, 2, ... iCount.
void SetTransparencies(ZORGraphicMaterial& ioMaterial, int iCount) {
  for (int call = 1; call <= iCount; ++call)
    ioMaterial.SetCoefficient(ZORTransparencyCoefficient, static_cast<float>(call));
}
}  // namespace

// Ten calls, as a material built from a colour receives. No history is
// recorded, as in every program that does not ask for one, so the material
// needs no storage beyond itself and only its making can fail.
TEST_P(ZORVisualizationOutOfMemory, AMaterialBuiltFromAColourIsNullOrWhole) {
  ZORCensusSnapshot before;
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector& ioFaults) {
    ZORGraphicMaterial* pMaterial = new ZORGraphicMaterial();
    if (pMaterial) {
      pMaterial->SetColor(ZORAmbientColor, 0.5f, 0.25f, 1.0f);
      pMaterial->SetColor(ZORDiffuseColor, 0.5f, 0.25f, 1.0f);
      pMaterial->SetColor(ZORSpecularColor, 0.25f, 0.25f, 0.25f);
      SetTransparencies(*pMaterial, 6);
      pMaterial->SetMaterialPropertiesActivation(1);
    }
    ioFaults.Disarm();
    EXPECT_EQ(ioFaults.GetFailureCount() > 0, pMaterial == nullptr);
    if (pMaterial) {
      EXPECT_EQ(10, pMaterial->GetCallCount());
      EXPECT_EQ(0, pMaterial->GetLostCallCount());
      EXPECT_EQ(1, pMaterial->GetMaterialPropertiesActivation());
      pMaterial->Destroy();
    }
    EXPECT_EQ("", ZORLeakTable(before));
  });
  EXPECT_EQ(1, runs);
}

// A recorded history that cannot grow leaves calls out; each value is set
// all the same, every call is counted, and the calls kept stay in their
// order.
TEST_P(ZORVisualizationOutOfMemory, AMaterialTakesEveryValueWhenItsHistoryCannotGrow) {
  ZORRecordedCallHistories histories;
  constexpr int kCalls = ZORGraphicMaterial::kFirstCalls * 3;
  ZORGraphicMaterial* pMaterial = nullptr;
  int runs = ZORForEachAllocationFault(
      GetParam(), [&](int) { pMaterial = new ZORGraphicMaterial(); },
      [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
        SetTransparencies(*pMaterial, kCalls);
        ioFaults.Disarm();
        SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
        EXPECT_EQ(static_cast<float>(kCalls), pMaterial->GetCoefficient(ZORTransparencyCoefficient));
        EXPECT_EQ(kCalls, pMaterial->GetCallCount());
        EXPECT_EQ(ioFaults.GetFailureCount(), pMaterial->GetLostCallCount());
        std::vector<ZORGraphicMaterialCall> history = pMaterial->GetCallHistory();
        ASSERT_EQ(static_cast<std::size_t>(kCalls - pMaterial->GetLostCallCount()), history.size());
        for (std::size_t call = 1; call < history.size(); ++call)
          EXPECT_LT(history[call - 1].Values[0], history[call].Values[0]);
        pMaterial->Destroy();
      });
  EXPECT_EQ(3, runs) << "three growths: room for 16, 32 and 64 calls";
}

TEST_P(ZORVisualizationOutOfMemory, TheStyleManagerIsHandedOutOnlyOnceItExists) {
  ZORSingletonAccount& account = ZORVisPLMRenderingStyleManager::GetAccount();
  int runs = ZORForEachAllocationFault(
      GetParam(), [&](int) { ZORVisPLMRenderingStyleManager::ResetInstance(); },
      [&](int, ZORAllocationFaultInjector& ioFaults) {
        ZORSingletonBalance balance;
        ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
        ioFaults.Disarm();
        bool bFailed = ioFaults.GetFailureCount() > 0;
        EXPECT_EQ(bFailed, pManager == nullptr);
        EXPECT_EQ(bFailed ? 1 : 0, balance.NullGetsFrom(account));
        EXPECT_EQ(bFailed ? 0 : 1, balance.AcquiredFrom(account));
        ZORVisPLMRenderingStyleManager::Destroy();
        EXPECT_TRUE(balance.IsBalanced());
      });
  EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew ? 1 : 0, runs)
      << "the manager is made with nothrow new, outside the funnel";
}

TEST_P(ZORVisualizationOutOfMemory, TheStyleManagerAllocatesNothingOnceMade) {
  ZORVisPLMRenderingStyleManager* pManager = ZORVisPLMRenderingStyleManager::GetManager();
  ASSERT_NE(nullptr, pManager);
  ZORGraphicMaterial* pMaterial = new ZORGraphicMaterial();
  ZORVisPLMRenderingStyleData* pStyles = new ZORVisPLMRenderingStyleData[3];
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector&) {
    EXPECT_EQ(S_OK, pManager->SetRenderingStyles(2, pStyles, 3));
    ZORVisPLMRenderingStyleData record;
    record.SetMeshMaterial(pMaterial);
    EXPECT_EQ(S_OK, pManager->ModifyRenderingStyle(2, 1, record));
    EXPECT_EQ(pMaterial, pManager->GetRenderingStyle(2, 1)->GetMeshMaterial());
  });
  EXPECT_EQ(0, runs);
  pMaterial->Release();
  ZORVisPLMRenderingStyleManager::Destroy();
}

TEST_P(ZORVisualizationOutOfMemory, ARepresentationPathIsNullOrMade) {
  const long liveRepPaths = ZORRepPath::GetLiveCount();
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector& ioFaults) {
    ZORRepPath* pRepPath = new (nullptr, nullptr, 0) ZORRepPath(nullptr);
    ioFaults.Disarm();
    EXPECT_EQ(ioFaults.GetFailureCount() > 0, pRepPath == nullptr);
    delete pRepPath;
    EXPECT_EQ(liveRepPaths, ZORRepPath::GetLiveCount());
  });
  EXPECT_EQ(1, runs);
}

// AddRep has no way to answer: it throws, and the path keeps what it had.
TEST_P(ZORVisualizationOutOfMemory, ARepresentationThatCannotBeAddedLeavesThePathAsItWas) {
  ZORRep* pA = new ZORRep("A");
  ZORRep* pB = new ZORRep("B");
  ZORRep* pC = new ZORRep("C");
  ZORRepPath* pRepPath = nullptr;
  // After adding nothing, B at the leaf end, then C at the top.
  const char* const kPaths[] = {"A", "A/B", "C/A/B"};
  const int kCursors[] = {0, 0, 1};
  int runs = ZORForEachAllocationFault(
      GetParam(),
      [&](int) {
        delete pRepPath;
        pRepPath = new (nullptr, nullptr, 0) ZORRepPath(nullptr);
        pRepPath->AddRep(*pA, 0);
        pRepPath->InitToTopRep();
      },
      [&](int iFailing, ZORAllocationFaultInjector& ioFaults) {
        int added = 0;
        bool thrown = false;
        try {
          pRepPath->AddRep(*pB, 0);
          ++added;
          pRepPath->AddRep(*pC, 1);
          ++added;
        } catch (const std::bad_alloc&) {
          thrown = true;
        }
        ioFaults.Disarm();
        SCOPED_TRACE(::testing::Message() << "allocation " << iFailing);
        EXPECT_EQ(ioFaults.GetFailureCount() > 0, thrown);
        std::string text;
        for (int depth = 0; depth < pRepPath->GetSize(); ++depth)
          text += (depth ? "/" : "") + std::string(pRepPath->GetRep(depth)->GetName());
        EXPECT_EQ(kPaths[added], text);
        EXPECT_EQ(kCursors[added], pRepPath->GetCursorPosition());
        EXPECT_EQ(added >= 1 ? 2u : 1u, ZORHoldCount(pB));
        EXPECT_EQ(added >= 2 ? 2u : 1u, ZORHoldCount(pC));
      });
  EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew ? 2 : 0, runs)
      << "each addition grows the path's storage once";
  delete pRepPath;
  for (ZORRep* pRep : {pA, pB, pC}) EXPECT_EQ(0u, pRep->Release());
}

// A representation copies its name: a name that needs storage of its own
// may make `new` throw, and then nothing is left behind.
TEST_P(ZORVisualizationOutOfMemory, ANamedRepresentationIsMadeWholeOrNotAtAll) {
  const std::string name = "a representation name that needs storage of its own";
  ZORCensusSnapshot before;
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector& ioFaults) {
    ZORRep* pMade[2] = {};
    bool thrown = false;
    try {
      pMade[0] = new ZORRep(name.c_str());
      pMade[1] = new ZOR3DPLMBagRep(name.c_str());
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
    ioFaults.Disarm();
    EXPECT_EQ(ioFaults.GetFailureCount() > 0, thrown || !pMade[0] || !pMade[1]);
    for (ZORRep* pRep : pMade) {
      if (!pRep) continue;
      EXPECT_EQ(name, pRep->GetName());
      pRep->Release();
    }
    EXPECT_EQ("", ZORLeakTable(before));
  });
  EXPECT_LT(0, runs);
}

// A viewer makes its main viewpoint with new: a viewer that cannot have one
// is not made.
TEST_P(ZORVisualizationOutOfMemory, AViewerIsMadeWithItsViewpointOrNotAtAll) {
  int runs = ZORForEachAllocationFault(GetParam(), [&](int, ZORAllocationFaultInjector& ioFaults) {
    bool thrown = false;
    try {
      ZORViewer viewer;
      EXPECT_NE(nullptr, viewer.GetMainViewpoint());
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
    ioFaults.Disarm();
    EXPECT_EQ(ioFaults.GetFailureCount() > 0, thrown);
  });
  EXPECT_EQ(GetParam().Source == ZORAllocationFaultInjector::OperatorNew ? 1 : 0, runs);
}

INSTANTIATE_TEST_SUITE_P(Faults, ZORVisualizationOutOfMemory, ::testing::ValuesIn(ZORAllocationFaultModes()),
                         ZORAllocationFaultModeName);
