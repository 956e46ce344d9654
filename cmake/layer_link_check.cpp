// Linked with a whole layer library and only the libraries under it: the program itself
// does nothing, the link is the check.
int main() { return 0; }
