/* A GTK 3 program for the bridge's tests: one entry in a window; when the
 * window is closed it writes the entry's text (UTF-8) to the file named on
 * its command line. usage: xim-gtkentry FILE */
#include <gtk/gtk.h>
#include <stdio.h>

static const char* out_path;

static gboolean on_delete(GtkWidget* window, GdkEvent* event, gpointer entry) {
    (void)window;
    (void)event;
    FILE* f = fopen(out_path, "wb");
    if (f) {
        fputs(gtk_entry_get_text(GTK_ENTRY(entry)), f);
        fclose(f);
    }
    gtk_main_quit();
    return FALSE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 2) {
        fprintf(stderr, "usage: xim-gtkentry FILE\n");
        return 2;
    }
    out_path = argv[1];
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "xim-gtkentry");
    gtk_window_set_default_size(GTK_WINDOW(window), 300, 40);
    gtk_window_move(GTK_WINDOW(window), 900, 300);
    GtkWidget* entry = gtk_entry_new();
    gtk_container_add(GTK_CONTAINER(window), entry);
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), entry);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
