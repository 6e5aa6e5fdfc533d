#include <cstdio>

int main() {
  std::puts("usage: quarnel-asm SOURCE [OBJECT]");
  return 2;
}
