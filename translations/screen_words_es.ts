<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Button</name>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Frame a Photo</source>
        <translation>Enmarcar una foto</translation>
    </message>
    <message>
        <source>Frame First</source>
        <translation>Primero el marco</translation>
    </message>
    <message>
        <source>Get Frames</source>
        <translation>Más marcos</translation>
    </message>
    <message>
        <source>My Projects</source>
        <translation>Mis proyectos</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Save JPG</source>
        <translation>Guardar JPG</translation>
    </message>
    <message>
        <source>Save Hi-Res</source>
        <translation>Guardar HD</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Correo</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation>Zoom +</translation>
    </message>
    <message>
        <source>Zoom −</source>
        <translation>Zoom −</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Marcos</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Marco siguiente</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Marco anterior</translation>
    </message>
    <message>
        <source>Matte</source>
        <translation>Paspartú</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Espejo</translation>
    </message>
    <message>
        <source>left to right</source>
        <translation>de izquierda a derecha</translation>
    </message>
    <message>
        <source>top to bottom</source>
        <translation>de arriba abajo</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>In a window</source>
        <translation>En una ventana</translation>
    </message>
    <message>
        <source>Web site</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Photo folder</source>
        <translation>Carpeta de fotos</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anular</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>B</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
</context>
<context>
    <name>Canvas</name>
    <message>
        <source>%1 print</source>
        <translation>copia de %1</translation>
    </message>
    <message>
        <source>no frame</source>
        <translation>sin marco</translation>
    </message>
    <message>
        <source>frame %1</source>
        <translation>marco %1</translation>
    </message>
    <message>
        <source>1 text</source>
        <translation>1 texto</translation>
    </message>
    <message>
        <source>%1 texts</source>
        <translation>%1 textos</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>Wood</source>
        <translation>Madera</translation>
    </message>
    <message>
        <source>Gilt</source>
        <translation>Dorado</translation>
    </message>
    <message>
        <source>Metal</source>
        <translation>Metal</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Moderno</translation>
    </message>
    <message>
        <source>Painted</source>
        <translation>Pintado</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>Fiestas</translation>
    </message>
    <message>
        <source>Kids</source>
        <translation>Niños</translation>
    </message>
    <message>
        <source>Wedding</source>
        <translation>Boda</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>Viajes</translation>
    </message>
    <message>
        <source>Floral</source>
        <translation>Floral</translation>
    </message>
    <message>
        <source>Retro</source>
        <translation>Retro</translation>
    </message>
</context>
<context>
    <name>Screen</name>
    <message>
        <source>Pages</source>
        <translation>Páginas</translation>
    </message>
    <message>
        <source>Frame your favourite photos beautifully</source>
        <translation>Enmarque con estilo sus fotos favoritas</translation>
    </message>
    <message>
        <source>Start here</source>
        <translation>Empiece aquí</translation>
    </message>
    <message>
        <source>Your current project</source>
        <translation>Su proyecto actual</translation>
    </message>
    <message>
        <source>No project yet</source>
        <translation>Aún sin proyecto</translation>
    </message>
    <message>
        <source>Click the picture to open it</source>
        <translation>Haga clic en la imagen para abrirla</translation>
    </message>
    <message>
        <source>Lumenfold photo framing</source>
        <translation>Lumenfold, sus fotos enmarcadas</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Place your photo behind the frame</source>
        <translation>Coloque su foto detrás del marco</translation>
    </message>
    <message>
        <source>Print size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Marco</translation>
    </message>
    <message>
        <source>Drag the photo to move it  ·  the mouse wheel zooms  ·  right-click Rotate to turn it the other way</source>
        <translation>Arrastre la foto para moverla  ·  la rueda del ratón amplía  ·  clic derecho en Girar: al revés</translation>
    </message>
    <message>
        <source>Choose a Frame</source>
        <translation>Elegir un marco</translation>
    </message>
    <message>
        <source>Open a group, then click the frame you like</source>
        <translation>Abra un grupo y haga clic en el marco que le guste</translation>
    </message>
    <message>
        <source>My Projects</source>
        <translation>Mis proyectos</translation>
    </message>
    <message>
        <source>Click a picture to open it  ·  right-click a picture to delete it</source>
        <translation>Haga clic en una imagen para abrirla  ·  clic derecho para borrarla</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Your choices are kept for next time</source>
        <translation>Sus opciones se guardan para la próxima vez</translation>
    </message>
    <message>
        <source>JPEG quality</source>
        <translation>Calidad JPEG</translation>
    </message>
    <message>
        <source>Higher keeps more detail</source>
        <translation>Más alta, más detalle</translation>
    </message>
    <message>
        <source>Zoom step</source>
        <translation>Paso del zoom</translation>
    </message>
    <message>
        <source>How much Zoom + and − change</source>
        <translation>Cuánto cambian Zoom + y −</translation>
    </message>
    <message>
        <source>Rotation step</source>
        <translation>Paso del giro</translation>
    </message>
    <message>
        <source>How far Rotate turns each time</source>
        <translation>Cuánto gira Girar cada vez</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>Used from the next start</source>
        <translation>Desde el próximo inicio</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>Photo folder</source>
        <translation>Carpeta de fotos</translation>
    </message>
    <message>
        <source>Across (pixels)</source>
        <translation>Horizontal (px)</translation>
    </message>
    <message>
        <source>Down (pixels)</source>
        <translation>Vertical (px)</translation>
    </message>
    <message>
        <source>Width %</source>
        <translation>Ancho %</translation>
    </message>
    <message>
        <source>Height %</source>
        <translation>Alto %</translation>
    </message>
    <message>
        <source>Print calibration</source>
        <translation>Calibración</translation>
    </message>
    <message>
        <source>Used when printing</source>
        <translation>Se usa al imprimir</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Type, then choose the look</source>
        <translation>Escriba y elija el aspecto</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>Su texto</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Bold and Italic switch on and off. OK puts the text on your picture; drag it there to place it.</source>
        <translation>Negrita y Cursiva se activan y desactivan. OK pone el texto en su imagen; arrástrelo a su sitio.</translation>
    </message>
    <message>
        <source>Delete this project?</source>
        <translation>¿Borrar este proyecto?</translation>
    </message>
    <message>
        <source>Yes removes it for good</source>
        <translation>Sí lo borra para siempre</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Getting your frames ready…</source>
        <translation>Preparando sus marcos…</translation>
    </message>
</context>
</TS>
