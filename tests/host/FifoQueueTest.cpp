// The message queue's storage: first in, first out across pushes made while it drains, and
// across the squeeze of taken slots in a queue that never empties.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/FifoQueue.h"

namespace host::testing {
namespace {

TEST(FifoQueue, PushesWhileDrainingComeAfterEverythingQueuedBefore) {
  TFifoQueue<int> queue;
  for (int i = 0; i < 3; ++i) queue.Push(i);
  std::vector<int> order;
  while (!queue.Empty()) {
    const int item = queue.Pop();
    order.push_back(item);
    if (item < 3) queue.Push(item + 10);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 10, 11, 12}));
  EXPECT_EQ(queue.Size(), 0u);
}

TEST(FifoQueue, AQueueThatNeverEmptiesKeepsItsOrderAcrossTheSqueeze) {
  // Move-only items show that the squeeze moves what is left rather than copying it.
  TFifoQueue<std::unique_ptr<int>> queue;
  int next = 0, expected = 0;
  for (; next < 5; ++next) queue.Push(std::make_unique<int>(next));
  for (int round = 0; round < 1000; ++round) {
    queue.Push(std::make_unique<int>(next++));
    const std::unique_ptr<int> item = queue.Pop();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(*item, expected++);
    ASSERT_EQ(queue.Size(), 5u);
  }
}

}  // namespace
}  // namespace host::testing
