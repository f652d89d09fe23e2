<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eu_ES" sourcelanguage="es">
<context>
    <name>Quelvora</name>
    <message>
        <source>Cargando</source>
        <translation>Kargatzen</translation>
    </message>
    <message>
        <source>Ups!</source>
        <translation>Ene!</translation>
    </message>
    <message>
        <source>Parece que ha habido algún problema. Vuelve a intentarlo en un rato</source>
        <translation>Arazoren bat egon dela dirudi. Saiatu berriro geroxeago</translation>
    </message>
    <message>
        <source>No se ha podido cargar la lista.</source>
        <translation>Ezin izan da zerrenda kargatu.</translation>
    </message>
    <message>
        <source>No hay conexión.</source>
        <translation>Ez dago konexiorik.</translation>
    </message>
    <message>
        <source>El servicio no responde.</source>
        <translation>Zerbitzuak ez du erantzuten.</translation>
    </message>
    <message>
        <source>El servicio ha devuelto un error.</source>
        <translation>Zerbitzuak errore bat itzuli du.</translation>
    </message>
    <message>
        <source>El certificado del servicio no es de confianza.</source>
        <translation>Zerbitzuaren ziurtagiria ez da fidagarria.</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>Saiatu berriro</translation>
    </message>
    <message>
        <source>Sin conexión: lo descargado el %1</source>
        <translation>Konexiorik gabe: %1(e)an deskargatua</translation>
    </message>
    <message>
        <source>Publicaciones</source>
        <translation>Argitalpenak</translation>
    </message>
    <message>
        <source>PUBLICACIONES</source>
        <translation>ARGITALPENAK</translation>
    </message>
    <message>
        <source>No hay publicaciones disponibles</source>
        <translation>Ez dago argitalpenik eskuragarri</translation>
    </message>
    <message>
        <source>Ir a la publicación</source>
        <translation>Joan argitalpenera</translation>
    </message>
    <message>
        <source>Comunidades</source>
        <translation>Erkidegoak</translation>
    </message>
    <message>
        <source>Provincias</source>
        <translation>Probintziak</translation>
    </message>
    <message>
        <source>Sectores</source>
        <translation>Sektoreak</translation>
    </message>
    <message>
        <source>Ningún Resultado</source>
        <translation>Emaitzarik ez</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Bilatu</translation>
    </message>
    <message>
        <source>*** Todas las comunidades ***</source>
        <translation>*** Erkidego guztiak ***</translation>
    </message>
    <message>
        <source>*** Todas las provincias ***</source>
        <translation>*** Probintzia guztiak ***</translation>
    </message>
    <message>
        <source>*** Todos los sectores ***</source>
        <translation>*** Sektore guztiak ***</translation>
    </message>
    <message>
        <source>Noticias</source>
        <translation>Albisteak</translation>
    </message>
    <message>
        <source>Ajustes noticias</source>
        <translation>Albisteen ezarpenak</translation>
    </message>
    <message>
        <source>No hay noticias disponibles</source>
        <translation>Ez dago albisterik eskuragarri</translation>
    </message>
    <message>
        <source>fuente:</source>
        <translation>iturria:</translation>
    </message>
    <message>
        <source>Ajusta las noticias en función de tu encuadre</source>
        <translation>Egokitu albisteak zure esparruaren arabera</translation>
    </message>
    <message>
        <source>Comunidad:</source>
        <translation>Erkidegoa:</translation>
    </message>
    <message>
        <source>Provincia:</source>
        <translation>Probintzia:</translation>
    </message>
    <message>
        <source>Sector:</source>
        <translation>Sektorea:</translation>
    </message>
    <message>
        <source>Resetear las noticias y volver a traerlas todas en función de mi nuevo encuadre</source>
        <translation>Albisteak berrezarri eta denak berriro ekarri nire esparru berriaren arabera</translation>
    </message>
    <message>
        <source>Resetear noticias</source>
        <translation>Berrezarri albisteak</translation>
    </message>
    <message>
        <source>Todos los sectores</source>
        <translation>Sektore guztiak</translation>
    </message>
    <message>
        <source>Todas las comunidades</source>
        <translation>Erkidego guztiak</translation>
    </message>
    <message>
        <source>Todas las provincias</source>
        <translation>Probintzia guztiak</translation>
    </message>
    <message>
        <source>Debes seleccionar la comunidad</source>
        <translation>Erkidegoa hautatu behar duzu</translation>
    </message>
    <message>
        <source>Todas los sectores</source>
        <translation>Sektore guztiak</translation>
    </message>
    <message>
        <source>ATENCIÓN</source>
        <translation>ADI</translation>
    </message>
    <message>
        <source>El mensaje es demasiado largo para abrirlo en el programa de correo. Acorta la consulta e inténtalo de nuevo.</source>
        <translation>Mezua luzeegia da posta-programan irekitzeko. Laburtu kontsulta eta saiatu berriro.</translation>
    </message>
    <message>
        <source>No se puede enviar el email</source>
        <translation>Ezin da mezu elektronikoa bidali</translation>
    </message>
    <message>
        <source>Contacto</source>
        <translation>Harremana</translation>
    </message>
    <message>
        <source>¿Tienes dudas sobre la prevención de riesgos laborales en tu empresa? Cuéntanos tu caso con este formulario: el equipo técnico de la oficina estudiará tu consulta y te responderá por correo electrónico lo antes posible.</source>
        <translation>Zalantzarik al duzu zure enpresako laneko arriskuen prebentzioari buruz? Kontatu zure kasua formulario honen bidez: bulegoko talde teknikoak zure kontsulta aztertuko du eta posta elektronikoz erantzungo dizu ahalik eta lasterren.</translation>
    </message>
    <message>
        <source>Formulario de contacto</source>
        <translation>Harremanetarako formularioa</translation>
    </message>
    <message>
        <source>Correo electrónico</source>
        <translation>Helbide elektronikoa</translation>
    </message>
    <message>
        <source>Tamaño de la Empresa (nº trabajadores)</source>
        <translation>Enpresaren tamaina (langile kopurua)</translation>
    </message>
    <message>
        <source>CNAE</source>
        <translation>CNAE</translation>
    </message>
    <message>
        <source>Seleccione la comunidad</source>
        <translation>Hautatu erkidegoa</translation>
    </message>
    <message>
        <source>Consulta*</source>
        <translation>Kontsulta*</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Bidali</translation>
    </message>
    <message>
        <source>Debe introducir el correo electrónico</source>
        <translation>Helbide elektronikoa idatzi behar duzu</translation>
    </message>
    <message>
        <source>El formato del email no es correcto</source>
        <translation>Helbide elektronikoaren formatua ez da zuzena</translation>
    </message>
    <message>
        <source>Debe introducir el tamaño de la empresa</source>
        <translation>Enpresaren tamaina idatzi behar duzu</translation>
    </message>
    <message>
        <source>Debe introducir el CNAE</source>
        <translation>CNAE kodea idatzi behar duzu</translation>
    </message>
    <message>
        <source>Debe introducir la comunidad</source>
        <translation>Erkidegoa adierazi behar duzu</translation>
    </message>
    <message>
        <source>Debe introducir el motivo de la consulta</source>
        <translation>Kontsultaren arrazoia idatzi behar duzu</translation>
    </message>
    <message>
        <source>Preguntas frecuentes</source>
        <translation>Ohiko galderak</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Utzi</translation>
    </message>
    <message>
        <source>No hay FAQ disponibles</source>
        <translation>Ez dago ohiko galderarik eskuragarri</translation>
    </message>
    <message>
        <source>Sin resultados</source>
        <translation>Emaitzarik ez</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Itxi</translation>
    </message>
    <message>
        <source>Abrir en el navegador</source>
        <translation>Ireki nabigatzailean</translation>
    </message>
    <message>
        <source>Este documento no se puede mostrar aquí.</source>
        <translation>Dokumentu hau ezin da hemen erakutsi.</translation>
    </message>
    <message>
        <source>Abrir en el visor del sistema</source>
        <translation>Ireki sistemaren ikustailean</translation>
    </message>
    <message>
        <source>Prevención Quelvora</source>
        <translation>Prevención Quelvora</translation>
    </message>
    <message>
        <source>Prevención de riesgos laborales</source>
        <translation>Laneko arriskuen prebentzioa</translation>
    </message>
    <message>
        <source>Preguntas</source>
        <translation>Galderak</translation>
    </message>
    <message>
        <source>Desliza para actualizar</source>
        <translation>Irristatu eguneratzeko</translation>
    </message>
    <message>
        <source>Suelta para actualizar</source>
        <translation>Askatu eguneratzeko</translation>
    </message>
    <message>
        <source>Actualizando</source>
        <translation>Eguneratzen</translation>
    </message>
    <message>
        <source>Actualizar</source>
        <translation>Eguneratu</translation>
    </message>
    <message>
        <source>Volver</source>
        <translation>Atzera</translation>
    </message>
    <message>
        <source>Plegada</source>
        <translation>Tolestuta</translation>
    </message>
    <message>
        <source>Desplegada</source>
        <translation>Zabalduta</translation>
    </message>
    <message>
        <source>Ampliar imagen</source>
        <translation>Handitu irudia</translation>
    </message>
    <message>
        <source>Comunidad autónoma</source>
        <translation>Autonomia-erkidegoa</translation>
    </message>
    <message>
        <source>Mensaje preparado</source>
        <translation>Mezua prest</translation>
    </message>
    <message>
        <source>Tu consulta está lista en tu programa de correo. Envíala desde allí.</source>
        <translation>Zure kontsulta prest dago zure posta-programan. Bidali handik.</translation>
    </message>
    <message>
        <source>Escribe a %1.</source>
        <translation>Idatzi helbide honetara: %1.</translation>
    </message>
    <message>
        <source>Copiar mensaje</source>
        <translation>Kopiatu mezua</translation>
    </message>
    <message>
        <source>Todas las noticias</source>
        <translation>Albiste guztiak</translation>
    </message>
    <message>
        <source>obligatorio</source>
        <translation>derrigorrezkoa</translation>
    </message>
    <message>
        <source>Acerca de</source>
        <translation>Honi buruz</translation>
    </message>
    <message>
        <source>Versión %1</source>
        <translation>%1 bertsioa</translation>
    </message>
    <message>
        <source>Software libre bajo la licencia GNU GPL, versión 3 o posterior (GPL-3.0-or-later)</source>
        <translation>Software librea, GNU GPL lizentziapean, 3. bertsioa edo berriagoa (GPL-3.0-or-later)</translation>
    </message>
    <message>
        <source>Servicio: %1</source>
        <translation>Zerbitzua: %1</translation>
    </message>
    <message>
        <source>Muestra los atajos de teclado y «Acerca de»</source>
        <translation>Teklatuko lasterbideak eta «Honi buruz» erakusten ditu</translation>
    </message>
    <message>
        <source>Vuelve a cargar la lista o la página a la vista</source>
        <translation>Ikusgai dagoen zerrenda edo orria berriro kargatzen du</translation>
    </message>
    <message>
        <source>Lleva al campo de búsqueda de la pantalla</source>
        <translation>Pantailako bilaketa-eremura eramaten du</translation>
    </message>
    <message>
        <source>Vuelve a la pantalla anterior o cierra la que está encima</source>
        <translation>Aurreko pantailara itzultzen da edo gainean dagoena ixten du</translation>
    </message>
    <message>
        <source>Cierra el navegador o el visor</source>
        <translation>Nabigatzailea edo ikustailea ixten du</translation>
    </message>
    <message>
        <source>Muestra esa pestaña desde su primera pantalla</source>
        <translation>Fitxa hori bere lehen pantailatik erakusten du</translation>
    </message>
    <message>
        <source>Muestra la pestaña siguiente</source>
        <translation>Hurrengo fitxa erakusten du</translation>
    </message>
    <message>
        <source>Muestra la pestaña anterior</source>
        <translation>Aurreko fitxa erakusten du</translation>
    </message>
    <message>
        <source>Agranda el texto; también Ctrl y la rueda del ratón hacia arriba</source>
        <translation>Testua handitzen du; baita Ctrl eta saguaren gurpila gora ere</translation>
    </message>
    <message>
        <source>Reduce el texto; también Ctrl y la rueda del ratón hacia abajo</source>
        <translation>Testua txikitzen du; baita Ctrl eta saguaren gurpila behera ere</translation>
    </message>
    <message>
        <source>Devuelve el texto a su tamaño normal</source>
        <translation>Testua bere tamaina arruntera itzultzen du</translation>
    </message>
    <message>
        <source>Cierra la aplicación</source>
        <translation>Aplikazioa ixten du</translation>
    </message>
    <message>
        <source>Atajos de teclado</source>
        <translation>Teklatuko lasterbideak</translation>
    </message>
    <message>
        <source>El servicio ha devuelto un error: lo descargado el %1</source>
        <translation>Zerbitzuak errore bat itzuli du: %1(e)an deskargatua</translation>
    </message>
    <message>
        <source>El servicio no responde: lo descargado el %1</source>
        <translation>Zerbitzuak ez du erantzuten: %1(e)an deskargatua</translation>
    </message>
    <message>
        <source>El certificado del servicio no es de confianza: lo descargado el %1</source>
        <translation>Zerbitzuaren ziurtagiria ez da fidagarria: %1(e)an deskargatua</translation>
    </message>
    <message>
        <source>Copiar enlace</source>
        <translation>Kopiatu esteka</translation>
    </message>
    <message>
        <source>Más opciones</source>
        <translation>Aukera gehiago</translation>
    </message>
    <message>
        <source>Enlace copiado</source>
        <translation>Esteka kopiatu da</translation>
    </message>
    <message>
        <source>Mensaje copiado</source>
        <translation>Mezua kopiatu da</translation>
    </message>
    <message>
        <source>Abre el menú de una noticia o publicación: copiar su enlace o abrirla en el navegador</source>
        <translation>Albiste edo argitalpen baten menua irekitzen du: haren esteka kopiatu edo nabigatzailean ireki</translation>
    </message>
</context>
</TS>
