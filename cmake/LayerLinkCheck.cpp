// Linked with every object of one layer and the layers below it: the link
// fails when the layer calls into a higher one. Never run.
int main() { return 0; }
